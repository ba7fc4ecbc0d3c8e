// Not part of the program: compiled as a file of the library a probe names,
// it includes a header that library must not see. It must not compile.
#include PROBE_HEADER

int IncludeProbe() { return 0; }
