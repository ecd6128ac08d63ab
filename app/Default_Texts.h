#pragma once
// The default texts of every form of the program, for the text table: the shared block, then
// the block of each form in the form table (FormTable.cpp).

#include "ULanguage.h"

std::vector<DefaultTextBlock> All_Default_Texts();
