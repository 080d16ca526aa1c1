// Window geometry and new-window requests as the shell reports them, with
// no toolkit attached.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace shell {

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Monitor {
  std::optional<std::string> name;
  PhysicalPosition position;
  PhysicalSize size;
  PhysicalPosition work_area_position;
  PhysicalSize work_area_size;
  double scale_factor = 1;
};

// What a page asked for when it tried to open a window.
struct NewWindowRequest {
  std::string url;  // as parsed by the web view (lower-case scheme)
  // Whether this request used up the user's latest gesture (a press of a
  // key, a button or a finger on the window): each gesture serves one
  // request, however many the page makes from it.
  bool user_gesture = false;
};
enum class NewWindowAnswer { Allow, Deny };
using NewWindowHandler = std::function<NewWindowAnswer(const NewWindowRequest&)>;

}  // namespace shell
