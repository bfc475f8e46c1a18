#include <bench/BenchRig.h>
