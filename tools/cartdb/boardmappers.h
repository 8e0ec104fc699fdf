#pragma once
// Which iNES mapper number a list entry's board answers to.
#include "listentry.h"

class BoardMappers
{
  public:
    // The mapper number, or -1 for a board this table does not know.
    static int mapperFor(const ListEntry &entry);
};
