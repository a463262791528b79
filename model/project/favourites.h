#pragma once

#include "project/project_records.h"

void InitFavourites(TFav& fav);
int CountFavourites();
void CompactFavourites();
void SwapFavourites(int i);
