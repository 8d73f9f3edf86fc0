/*
 * Parses through the shared reader, so unreadable text gives an empty configuration.
 */
#include "game/framework/QSecondConfig.h"

#include "game/framework/QConfigReader.h"

QSecondConfig::QConfigFile QSecondConfig::Load(const std::string& json) { return QConfigReader::Read<QConfigFile>(json); }
