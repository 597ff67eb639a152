// Placeholder program start.
int scrnps_main(int, char**) { return 0; }
