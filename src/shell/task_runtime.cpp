#include "task_runtime.h"

namespace shell {

TaskRuntime::TaskRuntime(GMainContext* main_context, unsigned workers)
    : main_context_(g_main_context_ref(main_context)), worker_count_(workers == 0 ? 1 : workers) {}

TaskRuntime::~TaskRuntime() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Detached tasks still queued at exit are dropped, as a process exit would.
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void TaskRuntime::spawn(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (workers_.empty()) start_workers();
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void TaskRuntime::start_workers() {
  for (unsigned i = 0; i < worker_count_; ++i) workers_.emplace_back([this] { work_loop(); });
}

void TaskRuntime::work_loop() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      task();
    } catch (...) {
      // A task's failure is its own; the worker lives on.
    }
  }
}

void TaskRuntime::post_to_main(std::function<void()> work) const {
  // Always a queued source: g_main_context_invoke would run the work on the
  // calling thread whenever it could acquire the context.
  using Work = std::function<void()>;
  GSourcePtr source(g_idle_source_new());
  g_source_set_priority(source.get(), G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source.get(),
      [](gpointer data) -> gboolean {
        try {
          (*static_cast<Work*>(data))();
        } catch (...) {
        }
        return G_SOURCE_REMOVE;
      },
      give_callback_data<Work>(std::move(work)), free_callback_data<Work>);
  g_source_attach(source.get(), main_context_.get());
}

}  // namespace shell
