// An app on the npm package, as bundlers.sh bundles it for node and for the
// browser: it loads the module with no configuration and shows a conversion.
import { load } from "calconv";

const calconv = await load();
const jd = calconv.date_to_jday(28, 11, 1929, 0);
const { day, month, year } = calconv.jday_to_islamic(jd);
const text = `${jd}: ${day} ${calconv.islamic_month_names[month - 1]} ${year}`;
if (typeof document === "undefined") {
  console.log(text);
} else {
  document.body.textContent = text;
}
