#pragma once
// Every reply type of the server client, in a fixed order: a fuzz input's first byte picks one by
// its place here, so the seed corpus and the fuzz target must agree on it.

#include "net/BasePackage.h"

#include <cstdint>
#include <tuple>
#include <utility>

using ReplyTypes = std::tuple<BasePackage, LoginPackage, StringPackage, validPackage, CarPackage, CarDetailPackage,
    CarStatePackage, CmdDataPackage, SetPackage, AlarmFirstTypePackage, AlarmSecondTypePackage, FencePackage,
    CarBrandPackage, CarSeriesPackage, CarModelsPackage, AlarmPackage, CarLocationPackage, MessagePackage,
    SegmentByTimeDataPackage, TrackByTimePackage, CommanListDataPackage>;

constexpr std::size_t replyTypeCount = std::tuple_size_v<ReplyTypes>;

// The first byte that selects Package.
template <typename Package> constexpr std::uint8_t replyTypeByte()
{
    return []<std::size_t... I>(std::index_sequence<I...>)
    {
        std::uint8_t byte = 0;
        ((std::is_same_v<Package, std::tuple_element_t<I, ReplyTypes>> ? (byte = I, true) : false) || ...);
        return byte;
    }
    (std::make_index_sequence<replyTypeCount>());
}

// Calls visit.template operator()<Package>() for the reply type that byte selects.
template <typename Visit> void withReplyType(std::uint8_t byte, Visit&& visit)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        const std::size_t index = byte % replyTypeCount;
        (void)((index == I ? (visit.template operator()<std::tuple_element_t<I, ReplyTypes>>(), true) : false) || ...);
    }
    (std::make_index_sequence<replyTypeCount>());
}
