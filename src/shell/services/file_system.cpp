#include "file_system.h"

#include "args.h"
#include "text_file_writer.h"

namespace shell {

void FileSystemService::install(IpcRouter& router, AppHandle app) {
  // A full library backup can pass the bridge's usual 1 MiB; the writer caps
  // the text itself.
  Arguments arguments{{{"path", ArgKind::Text}, {"contents", ArgKind::Text}}, 24 * 1024 * 1024};
  router.add_service(
      "fs.write_text_file", std::move(arguments),
      [app, grants = grants_](const CallContext& call, const nlohmann::json& args, Responder responder) {
        // Every call uses up the window's grant, a malformed one too.
        auto path = text_arg(args, "path");
        if (!path) {
          grants->revoke(call.caller);
          return responder.reject(path.error());
        }
        if (auto allowed = grants->redeem(call.caller, path.value()); !allowed)
          return responder.reject(allowed.error());
        auto contents = text_arg(args, "contents");
        if (!contents) return responder.reject(contents.error());
        auto pending = std::make_shared<Responder>(std::move(responder));
        // Writing waits on the disk: off the main loop.
        app.runtime().spawn([pending, path = std::move(path).value(), text = std::move(contents).value()] {
          auto written = write_text_file(path, text);
          if (!written) return pending->reject(written.error());
          pending->resolve(nullptr);
        });
      });
}

}  // namespace shell
