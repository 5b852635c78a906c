// A parent project's own library named `calendar`, beside calconv's.
int parent_calendar_year() { return 1929; }
