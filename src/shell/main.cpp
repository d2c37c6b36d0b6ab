// The main window arrives with the shell; until then the program only starts.
int main() { return 0; }
