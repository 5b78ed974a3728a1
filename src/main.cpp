/*
 * Runs the generator from descriptor 0 to 1; a read or write failure exits with 1.
 */
#include "stackgen.h"

int main() { return run(0, 1); }
