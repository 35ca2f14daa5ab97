// The executable's entry point; the host library holds the rest so that
// tests can link it.
int corvale_main(int argc, char** argv);

int main(int argc, char** argv) { return corvale_main(argc, argv); }
