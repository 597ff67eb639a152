// scrnps: shows a picture file on the graphics adapter.
int scrnps_main(int argc, char** argv);

int main(int argc, char** argv) { return scrnps_main(argc, argv); }
