#pragma once
// Gathers the default texts of every unit for the text table.

#include "ULanguage.h"

std::vector<DefaultTextBlock> All_Default_Texts();
