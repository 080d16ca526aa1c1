/*
 * Checks that spawned tasks run away from the main thread, can get a result back from it, and may
 * throw without stopping later tasks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shell/task_runtime.h"

TEST(TaskRuntime, TasksRunOnWorkersAndWindowWorkReturnsToTheMainLoop) {
  GMainContext* context = g_main_context_default();
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  const auto main_thread = std::this_thread::get_id();
  std::thread::id task_thread, on_main_thread;
  int answer = 0;
  {
    shell::TaskRuntime runtime(context);
    // The task waits for 42 from the main loop before it posts the quit, so the loop can't end
    // while on_main still needs it.
    runtime.spawn([&] {
      task_thread = std::this_thread::get_id();
      answer = runtime.on_main<int>([&] {
        on_main_thread = std::this_thread::get_id();
        return 42;
      });
      runtime.post_to_main([loop] { g_main_loop_quit(loop); });
    });
    g_main_context_push_thread_default(context);
    g_main_loop_run(loop);
    g_main_context_pop_thread_default(context);
  }
  // The runtime has already gone out of scope, so none of its work can still use the loop.
  g_main_loop_unref(loop);
  EXPECT_NE(task_thread, main_thread);
  EXPECT_EQ(on_main_thread, main_thread);
  EXPECT_EQ(answer, 42);
}

TEST(TaskRuntime, AFailingTaskLeavesTheWorkersRunning) {
  GMainContext* context = g_main_context_default();
  std::atomic<int> done{0};
  {
    shell::TaskRuntime runtime(context, 1);
    runtime.spawn([] { throw std::runtime_error("task failure"); });
    runtime.spawn([&] { done = 1; });
    // Looks every 5 ms, for about a second at most, and stops once the second task has run.
    for (int i = 0; i < 200 && done == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(done, 1);
}
