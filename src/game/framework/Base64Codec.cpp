/*
 * Passes both directions straight to the engine's Base64 routines and adds no checks.
 */
#include "game/framework/Base64Codec.h"

#include "engine/core/Base64.h"

std::string Base64Codec::Encode(std::string_view bytes) { return engine::Base64::Encode(bytes); }

std::optional<std::string> Base64Codec::Decode(std::string_view text) { return engine::Base64::Decode(text); }
