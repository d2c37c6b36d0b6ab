// A library that takes the print spooler's name but holds none of its
// functions: the program must refuse it as it would a missing one.
extern "C" int zb_not_the_print_spooler() { return 0; }
