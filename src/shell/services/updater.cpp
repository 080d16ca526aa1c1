/*
 * Registers two services whose updater work runs as tasks on one worker thread, which also answers
 * the page. A check stores its result in a shared Offers record; an install request must name the
 * version stored there and works on a copy of that offer. The record's mutex covers the handlers
 * and the tasks, and its flag admits one install at a time.
 */
#include "updater.h"

#include <mutex>
#include <optional>

#include "args.h"

namespace shell {
namespace {

using nlohmann::json;

// What the page's last check offered: the only update it can install, so
// a page never names an address or a signature of its own.
struct Offers {
  std::mutex mutex;
  std::optional<update::UpdateOffer> offer;
  bool installing = false;
};

json optional_text(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

}  // namespace

std::filesystem::path running_executable() {
  std::error_code error;
  // A failed read gives an empty path instead of throwing, and the error is not passed on.
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

Result<update::Updater> make_updater(const ShellContext& context) {
  return update::Updater::create(
      context.updater_settings, update::RunningProgram{context.name, context.version, running_executable()}, {},
      context.updates_over_loopback_http ? update::PlainHttp::ToLoopback : update::PlainHttp::Refused);
}

Result<update::Updater> make_updater(const AppHandle& app) { return make_updater(app.context()); }

// With one worker thread, checks and installs run one after another in the order they were queued.
UpdaterService::UpdaterService() : worker_(std::make_unique<TaskRuntime>(g_main_context_default(), 1)) {}
UpdaterService::~UpdaterService() = default;

void UpdaterService::install(IpcRouter& router, AppHandle app) {
  auto offers = std::make_shared<Offers>();
  // Borrowed from worker_, so the handlers that capture it may run only while this service lives.
  TaskRuntime* worker = worker_.get();
  // Tasks take what they build an updater from, not the application.
  ShellContext source;
  source.name = app.context().name;
  source.version = app.context().version;
  source.updater_settings = app.context().updater_settings;
  source.updates_over_loopback_http = app.context().updates_over_loopback_http;
  auto make = [source] { return make_updater(source); };

  router.add_service("updater.check", {}, [make, offers, worker](const CallContext&, const json&, Responder responder) {
    // A std::function must be copyable, so the responder sits behind a shared pointer and each
    // copy of the task answers through the same one.
    auto pending = std::make_shared<Responder>(std::move(responder));
    worker->spawn([make, offers, pending] {
      auto updater = make();
      if (!updater) return pending->reject(updater.error());
      auto checked = updater.value().check();
      if (!checked) return pending->reject(checked.error());
      std::lock_guard lock(offers->mutex);
      // A successful check replaces the earlier offer, even with none; a failed check has already
      // returned and leaves it in place.
      offers->offer = checked.value();
      if (!offers->offer) return pending->resolve(nullptr);
      pending->resolve({{"version", offers->offer->version},
                        {"notes", optional_text(offers->offer->notes)},
                        {"date", optional_text(offers->offer->date)}});
    });
  });

  router.add_service("updater.download_and_install", {{{"version", ArgKind::Text}}},
                     [make, offers, worker](const CallContext&, const json& args, Responder responder) {
                       auto version = text_arg(args, "version");
                       if (!version) return responder.reject(version.error());
                       update::UpdateOffer offer;
                       {
                         std::lock_guard lock(offers->mutex);
                         if (offers->installing) return responder.reject("an update is being installed");
                         if (!offers->offer || offers->offer->version != version.value()) {
                           return responder.reject("the last check offered no update to version " + version.value());
                         }
                         // Set under the same lock as the tests above, so two requests cannot both
                         // pass them before either task runs.
                         offers->installing = true;
                         offer = *offers->offer;
                       }
                       auto pending = std::make_shared<Responder>(std::move(responder));
                       worker->spawn([make, offers, pending, offer] {
                         auto updater = make();
                         // A failure to build the updater becomes a failed install, so both go
                         // through the cleanup below before the page is answered.
                         Status installed =
                             updater ? updater.value().download_and_install(offer) : Status{Error{updater.error()}};
                         {
                           // Installed or not, this offer is spent: the way on is a new check.
                           std::lock_guard lock(offers->mutex);
                           offers->installing = false;
                           // A check queued before this install may have stored another offer: if
                           // 1.3 replaced 1.2 while 1.2 waited its turn, 1.3 stays available.
                           if (offers->offer && offers->offer->version == offer.version) offers->offer.reset();
                         }
                         if (!installed) return pending->reject(installed.error());
                         pending->resolve(nullptr);
                       });
                     });
}

}  // namespace shell
