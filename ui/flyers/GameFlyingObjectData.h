// Flight records of the board: a flying board piece and a piece-collect count.
#pragma once

#include <cstdint>
#include <string>

#include "ui/flying/FlyingObjectData.h"

class BoardFlyingObjectData : public FlyingObjectData {
public:
    // The id of the board object to show.
    std::string objectId;
};

class PieceCollectEventFlyingObjectData : public FlyingObjectData {
public:
    std::int32_t amount = 0;
};
