/*
 * Parses through the shared reader, which also logs the outcome.
 */
#include "game/framework/QTDConfig.h"

#include "game/framework/QConfigReader.h"

QTDConfig::QConfigFile QTDConfig::Load(const std::string& json) { return QConfigReader::Read<QConfigFile>(json); }
