#pragma once

#include "project/project_records.h"

void InitFavourites(TFav& fav);
int CountFavourites();
// The named favourites of fav.
int CountFavourites(const TFav& fav);
// The named favourites first, in their order, then default favourites.
// Every reader of the favourites (location list, file, CSV, printout, device
// image) takes the first CountFavourites() of them, so favourites enter the
// project only in this form.
TFav CompactedFavourites(const TFav& fav);
void CompactFavourites();
void SwapFavourites(int i);
