#pragma once
// Qt's raster engine hands the rows of a large fill to helpers of the global thread pool and
// waits for them. When the pool cannot start a thread (the address space is used up), Qt loses
// the task and the drawing waits forever. So the pool keeps one helper, started once at the
// start: drawing never starts a thread later, a shortage of memory ends in its message, and the
// program holds one helper's stack instead of one for every core.
void ZeichenhelferStarten();
