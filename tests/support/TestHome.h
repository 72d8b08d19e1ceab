// The test program's own home folder, emptied when the program starts.
#pragma once

// When the test runner gave this program a home folder of its own (REELKEEP_TEST_HOME
// equal to HOME), empties it; always makes sure HOME exists.
void PrepareTestHome();
