// The program `town`. The real runner is being built; for now it only starts and stops.
int main() { return 0; }
