#pragma once
// The row routines every rule grid shares: delete, insert, copy and paste a row, Enter to the
// next cell and auto-size on a header double click. Rows are 1 to rowCount() - 1 (row 0 is the
// header); data columns are 1 to columnCount() - 1, hidden ones included, so a hidden column's
// values stay with their row. A row outside the rule rows changes nothing.
//
// The plain routines treat every cell as text (a data check box keeps "Y" or "N" as its text);
// the _CheckBox routines also carry each cell's own check box state and read-only flag.
// Both copy into the program-wide Row_Clipboard of UComon.

#include "ColumnGrid.h"

void Grid_Delete_Row(int row, platform::ColumnGrid& grid);
void Grid_Insert_Row(int row, platform::ColumnGrid& grid, bool putY);
void Grid_Copy_Row(const platform::ColumnGrid& grid, int row);
// True when the row was pasted (not refused for want of a copy, nor left on the question).
bool Grid_Paste_Row(platform::ColumnGrid& grid, int row, bool copied);

void Grid_Delete_Row_CheckBox(int row, platform::ColumnGrid& grid, bool tickFirst);
void Grid_Insert_Row_CheckBox(int row, platform::ColumnGrid& grid, bool tickFirst);
void Grid_Copy_Row_CheckBox(const platform::ColumnGrid& grid, int row);
bool Grid_Paste_Row_CheckBox(platform::ColumnGrid& grid, int row, bool copied);

// Enter moves to the next displayed cell when Opt_Jump_Field_Tables is on; the key is then
// consumed (set to a null QChar).
void Grid_Enter_Jump(platform::ColumnGrid& grid, QChar& key);
// A double click on the header (row 0) sizes the column when Opt_Double_Click_Auto_Size is on.
void Grid_Auto_Size_Column(platform::ColumnGrid& grid, int row, int column);

// True when a data cell of the row that is not a check box (a data check box or a Tick column)
// holds more than blanks: a row whose only values are ticks (Enable, Swap) is not in use.
bool isRowUsed(const platform::ColumnGrid& grid, int row);
