/*
 * Stops the program on any RangeArray index outside its bounds.
 */
#include "project/range_array.h"

#include <QtGlobal>

void RangeArrayIndexFailure(long index, long lo, long hi)
{
    qFatal("index %ld outside %ld..%ld", index, lo, hi);
    std::abort();
}
