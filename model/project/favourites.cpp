/*
 * Keeps a project's ten favourites, where an empty name marks an unused slot; compacting moves the
 * named ones to the front in their order.
 */
#include "project/favourites.h"

#include "project/project_defaults.h"
#include "project/project_globals.h"

void InitFavourites(TFav& fav)
{
    for (auto& f : fav)
        f = NewFavorit();
}

int CountFavourites()
{
    return CountFavourites(Data.Fav);
}

int CountFavourites(const TFav& fav)
{
    int n = 0;
    for (const auto& f : fav)
        if (!f.Name.isEmpty())
            ++n;
    return n;
}

TFav CompactedFavourites(const TFav& fav)
{
    TFav compact{};
    InitFavourites(compact);
    long next = 0;
    for (const auto& f : fav)
        if (!f.Name.isEmpty())
            compact[next++] = f;
    return compact;
}

void CompactFavourites()
{
    Data.Fav = CompactedFavourites(Data.Fav);
}

void SwapFavourites(int i)
{
    // i is limited to 0..8 so that i + 1 stays inside the 0..9 array.
    if (i < 0 || i >= 9)
        return;
    std::swap(Data.Fav[i], Data.Fav[i + 1]);
}
