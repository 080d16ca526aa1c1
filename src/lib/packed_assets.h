// The front end packed into the program (generated at build time).
#pragma once

#include "shell/asset_table.h"

shell::AssetTable packed_assets();
