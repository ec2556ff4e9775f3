/*
 * Carries an update run from the window to the runtime and its news back again. Starting a run
 * resets the window on the UI thread, fills a bundle of callbacks and hands it to a worker task.
 * Those callbacks leave the window alone and post messages, which the apply_message overloads
 * later turn into calls on it. An overload that needs the window upgrades its reference first, so
 * a message that outlives the window has no effect. The busy flag and the control record are
 * shared through AppState.
 */
#include "app/update_control.h"

#include <iostream>
#include <variant>

#include "app/messages.h"
#include "app/run_texts.h"
#include "app/ui_thread.h"
#include "core/progress/progress_tracker.h"
#include "ui/launcher_window.h"

namespace launcher {
namespace {

// Paused would also end up as ServerFile here, so apply_run_result must deal with it before asking
// for a kind.
UpdateErrorKind update_error_kind(const UpdateError& error) {
  if (error.is<UpdateError::Http>()) return UpdateErrorKind::Connection;
  if (error.is<UpdateError::Io>()) return UpdateErrorKind::WriteFailed;
  if (error.is<UpdateError::Manifest>()) return UpdateErrorKind::InvalidFileList;
  return UpdateErrorKind::ServerFile;  // HttpStatus, HashMismatch, SizeMismatch
}

QString qtext(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

void start_update_run(const AppState& state, LauncherWindow& window, UpdateMode mode) {
  // The exchange sets the flag and reads its old value in one step, so two starts cannot both
  // pass. A refused start returns before it touches the window or the control record of the busy
  // run.
  if (state.busy->exchange(true)) return;
  window.set_status(UiStatus::Starting);
  window.set_launch_error(LaunchErrorKind::None);
  window.set_notice(Notice::None);
  window.set_progress(0.0f);
  window.set_detail_text(QString());

  auto control = std::make_shared<TaskControl>();
  {
    // The record is put in place before the spawn, so a pause pressed right after the start
    // reaches this run and not the one before. The pointer is copied here and moved into the
    // inputs below; both refer to the same record.
    const std::lock_guard lock(state.control->mutex);
    state.control->control = control;
  }
  const WindowRef ref = window.as_weak();
  RunInputs inputs{
      .mode = mode,
      .busy = state.busy,
      .self_update_checked = state.self_update_checked,
      .control = std::move(control),
      .events = post_update_event(ref),
      .self_update_progress = post_self_update_progress(ref),
      .post_result =
          [ref](Result<RunOutcome> result) {
            post_message(ResultMessage{std::move(result), ref});
          },
      .post_self_update_status = [ref] { post_message(SelfUpdateStatusMessage{ref}); },
      .post_quit = [] { post_message(QuitMessage{}); },
      .blocking = state.runtime.get(),
  };
  // The closure owns the inputs for as long as the task lives, but they hold a plain pointer to
  // the runtime, which therefore has to outlive the task.
  state.runtime->spawn(
      [inputs = std::move(inputs)](std::stop_token stop) { run_update(inputs, std::move(stop)); });
}

void handle_update_game(const WindowRef& window, const AppState& state) {
  if (auto* launcher = window.upgrade()) start_update_run(state, *launcher, UpdateMode::Normal);
}

void handle_check_files(const WindowRef& window, const AppState& state) {
  if (auto* launcher = window.upgrade()) start_update_run(state, *launcher, UpdateMode::VerifyAll);
}

void handle_pause(const AppState& state) {
  // The same mutex guards the swap in start_update_run, so the signal goes to either the old
  // record or the new one, never to a half-replaced pointer.
  const std::lock_guard lock(state.control->mutex);
  state.control->control->pause.notify_one();
}

std::shared_ptr<const UpdateEventSink> post_update_event(WindowRef window) {
  // The event is moved on, but the reference is copied into each message, because the sink is
  // called again for the next event.
  return std::make_shared<const UpdateEventSink>([window = std::move(window)](UpdateEvent event) {
    post_message(StatusMessage{std::move(event), window});
  });
}

std::shared_ptr<const UpdateEventSink> post_self_update_progress(WindowRef window) {
  return std::make_shared<const UpdateEventSink>([window = std::move(window)](UpdateEvent event) {
    // Checking and CheckingFiles events yield null here and are dropped, so a self-update moves
    // the bar without changing the window's status.
    const auto* downloading = std::get_if<UpdateEvent::Downloading>(&event.value);
    if (downloading == nullptr) return;
    const Progress& p = downloading->progress;
    post_message(ProgressMessage{window, p.bytes_total, p.bytes_done, p.speed});
  });
}

void apply_message(const StatusMessage& message) {
  if (auto* window = message.window.upgrade()) apply_update_event(*window, message.event);
}

void apply_message(const ProgressMessage& message) {
  if (auto* window = message.window.upgrade()) {
    apply_self_update_progress(*window, message.bytes_total, message.bytes_done, message.speed);
  }
}

void apply_message(const ResultMessage& message) {
  if (auto* window = message.window.upgrade()) apply_run_result(*window, message.result);
}

void apply_message(const SelfUpdateStatusMessage& message) {
  if (auto* window = message.window.upgrade()) show_launcher_updating(*window);
}

void apply_message(const QuitMessage&) {
  quit_after_restart();
}

void quit_after_restart() {
  // This queues the exit as a further closure on the UI thread; the loop does not end inside this
  // call.
  request_quit();
}

void apply_update_event(LauncherWindow& window, const UpdateEvent& event) {
  std::visit(
      [&window](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        // The last branch takes whatever kind remains and reads its progress member, so a new kind
        // of event without one fails to compile until it gets a branch.
        if constexpr (std::is_same_v<E, UpdateEvent::Checking>) {
          window.set_status(UiStatus::CheckingForUpdates);
        } else if constexpr (std::is_same_v<E, UpdateEvent::CheckingFiles>) {
          window.set_status(UiStatus::CheckingFiles);
          window.set_count_done(static_cast<qint32>(e.checked));
          window.set_count_total(static_cast<qint32>(e.total));
          window.set_progress(progress_fraction(e.checked, e.total));
        } else {
          const Progress& p = e.progress;
          window.set_status(UiStatus::Downloading);
          window.set_count_done(static_cast<qint32>(p.file_number));
          window.set_count_total(static_cast<qint32>(p.files_total));
          window.set_downloaded_size(qtext(format_size(p.bytes_done)));
          window.set_total_size(qtext(format_size(p.bytes_total)));
          window.set_current_file(qtext(std::string(file_name_part(p.current_file))));
          // The bar follows bytes while the counter shows files: in file 2 of 3 with 10 of 100
          // bytes done, the bar gets the fraction for 10 of 100.
          window.set_progress(progress_fraction(p.bytes_done, p.bytes_total));
          window.set_detail_text(qtext(detail_text(p)));
        }
      },
      event.value);
}

void apply_self_update_progress(LauncherWindow& window, std::uint64_t bytes_total,
                                std::uint64_t bytes_done, double speed) {
  // The parameters come total first, while progress_fraction takes the done part first.
  window.set_progress(progress_fraction(bytes_done, bytes_total));
  // With no measured speed the text already shown stays, rather than being overwritten with a
  // zero.
  if (speed > 0) window.set_detail_text(qtext(format_speed(speed)));
}

void apply_run_result(LauncherWindow& window, const Result<RunOutcome>& result) {
  window.set_detail_text(QString());
  if (result) {
    window.set_progress(1.0f);
    window.set_updated_version(qtext(result->version));
    // A successful run that downloaded nothing reports UpToDate; a single downloaded file is
    // enough for Updated.
    window.set_status(result->files_downloaded != 0 ? UiStatus::Updated : UiStatus::UpToDate);
    return;
  }
  const UpdateError& error = result.error();
  // A pause arrives as an error but is no failure: nothing goes to standard error, and the bar
  // keeps its place.
  if (error.is<UpdateError::Paused>()) {
    window.set_status(UiStatus::Paused);
    return;
  }
  std::cerr << "update failed: " << display_update_error(error) << '\n';
  // The kind is set before the status, so whatever reacts to Failed already finds the kind of this
  // run.
  window.set_error_kind(update_error_kind(error));
  window.set_status(UiStatus::Failed);
}

void show_launcher_updating(LauncherWindow& window) {
  window.set_status(UiStatus::UpdatingLauncher);
}

}  // namespace launcher
