#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace com::plumeo::zendriks {

// The collections' message keys. Each key's text is the key itself.
class SR {
public:
    static constexpr const char* InvalidOperation_EnumFailedVersion = "InvalidOperation_EnumFailedVersion";
    static constexpr const char* InvalidOperation_EnumOpCantHappen = "InvalidOperation_EnumOpCantHappen";
    static constexpr const char* ArgumentOutOfRange_Index = "ArgumentOutOfRange_Index";
    static constexpr const char* Argument_InvalidArrayType = "Argument_InvalidArrayType";
    static constexpr const char* NotSupported_ValueCollectionSet = "NotSupported_ValueCollectionSet";
    static constexpr const char* Arg_RankMultiDimNotSupported = "Arg_RankMultiDimNotSupported";
    static constexpr const char* Arg_ArrayPlusOffTooSmall = "Arg_ArrayPlusOffTooSmall";
    static constexpr const char* Arg_NonZeroLowerBound = "Arg_NonZeroLowerBound";
    static constexpr const char* NotSupported_KeyCollectionSet = "NotSupported_KeyCollectionSet";
    static constexpr const char* Arg_WrongType = "Arg_WrongType";
    static constexpr const char* Arg_HTCapacityOverflow = "Arg_HTCapacityOverflow";
    static constexpr const char* Argument_AddingDuplicate = "Argument_AddingDuplicate";
    // Stored fields that do not describe a usable collection.
    static constexpr const char* Argument_InvalidStoredData = "Argument_InvalidStoredData";

    // Replaces each "{n}" in `text` with the n-th argument; other text is kept as it is.
    static std::string Format(std::string_view text, std::initializer_list<std::string_view> arguments);
};

}  // namespace com::plumeo::zendriks
