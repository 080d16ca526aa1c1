// The asynchronous task runtime: detached tasks on worker threads, and the
// way back to the main loop for anything that touches a window.
#pragma once

#include <glib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "gobject_ref.h"

namespace shell {

class TaskRuntime {
 public:
  // Workers start on the first spawn; `main_context` is the loop that
  // `on_main` carries work to.
  explicit TaskRuntime(GMainContext* main_context, unsigned workers = 2);
  ~TaskRuntime();
  TaskRuntime(const TaskRuntime&) = delete;
  TaskRuntime& operator=(const TaskRuntime&) = delete;

  // Runs `task` on a worker; the caller keeps no handle.
  void spawn(std::function<void()> task);

  // Queues `work` on the main loop (from any thread).
  void post_to_main(std::function<void()> work) const;

  // Runs `work` on the main loop and waits for its result. For worker
  // threads only: called on the main thread it runs `work` at once.
  template <typename T>
  T on_main(std::function<T()> work) const {
    if (g_main_context_is_owner(main_context_.get())) return work();
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
    auto result = task->get_future();
    post_to_main([task] { (*task)(); });
    return result.get();
  }

 private:
  void start_workers();
  void work_loop();

  GMainContextPtr main_context_;
  unsigned worker_count_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace shell
