/*
 * The constructor saves the earlier value before overwriting it, and the destructor puts it back.
 */
#include "scoped_environment.h"

#include <glib.h>

#include <utility>

namespace shell {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)) {
  // Copied because the set below may invalidate the pointer; a variable set to an empty text is
  // still restored, not removed.
  if (const char* previous = g_getenv(name_.c_str())) previous_ = previous;
  g_setenv(name_.c_str(), value.c_str(), TRUE);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  if (previous_) {
    g_setenv(name_.c_str(), previous_->c_str(), TRUE);
  } else {
    g_unsetenv(name_.c_str());
  }
}

}  // namespace shell
