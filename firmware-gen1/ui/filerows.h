// Rows shared by the two file lists: the page rows above and below twenty entries.
#pragma once

class Row;

// "... Back" with "<<" at the right (the page before), or "... Next" with ">>".
Row* filePageRow(bool next);
