// The window permission sets and the opener's address scope, compiled from
// config/permissions when the program is built.
#pragma once

#include "shell/permissions.h"

shell::PermissionTable compiled_permission_table();
shell::UrlScope compiled_opener_scope();
