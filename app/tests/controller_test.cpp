/*
 * Drives the functions between the launcher's logic and its window, and reads the outcome from the
 * window's properties, standard error and the disk. Work on other threads reaches the window
 * through closures posted to a UiThread, so the tests of runs need an event loop to turn before a
 * result is visible. Surroundings such as the game folder and the manifest address are set with
 * ScopedEnv, before the code that reads them is called.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/install_handlers.h"
#include "app/preview.h"
#include "app/ui_thread.h"
#include "app/update_control.h"
#include "app/window_handlers.h"
#include "core/platform/platform.h"
#include "core/tests/scoped_env.h"
#include "core/tests/support/http_test_server.h"
#include "core/tests/temp_dir.h"
#include "ui/launcher_window.h"

namespace launcher {
namespace {

using namespace std::chrono_literals;
using test::HttpTestServer;
using test::reply;
using test::ScriptedReply;

UpdateEvent downloading(Progress p) {
  return UpdateEvent{UpdateEvent::Downloading{std::move(p)}};
}

// One window takes the events in turn, so each step also shows what the event before it leaves
// behind or has replaced. The page is set to Tools first and checked last: events change the
// status, not the page the user is on.
TEST(ApplyUpdateEvent, SetsTheStatusLineOfEachEvent) {
  LauncherWindow w;
  w.set_page(Page::Tools);
  apply_update_event(w, UpdateEvent{UpdateEvent::Checking{}});
  EXPECT_EQ(w.status(), UiStatus::CheckingForUpdates);

  apply_update_event(w, UpdateEvent{UpdateEvent::CheckingFiles{1, 4}});
  EXPECT_EQ(w.status(), UiStatus::CheckingFiles);
  EXPECT_EQ(w.count_done(), 1);
  EXPECT_EQ(w.count_total(), 4);
  EXPECT_EQ(w.progress(), 0.25f);
  apply_update_event(w, UpdateEvent{UpdateEvent::CheckingFiles{0, 0}});
  // With no files to check the bar is full; 0 of 0 must not become a division by zero.
  EXPECT_EQ(w.progress(), 1.0f);

  Progress p{.current_file = "data/maps/a.pak",
             .eta = 40s,
             .file_number = 2,
             .files_total = 3,
             .bytes_done = 1024 * 1024,
             .bytes_total = 4 * 1024 * 1024,
             .speed = 4.2 * 1024 * 1024};
  apply_update_event(w, downloading(p));
  EXPECT_EQ(w.status(), UiStatus::Downloading);
  EXPECT_EQ(w.count_done(), 2);
  EXPECT_EQ(w.count_total(), 3);
  EXPECT_EQ(w.downloaded_size(), "1.0 MB");
  EXPECT_EQ(w.total_size(), "4.0 MB");
  EXPECT_EQ(w.current_file(), "a.pak");
  // The bar follows bytes, not files: 1 MB of 4 MB gives 0.25 although this is file 2 of 3.
  EXPECT_EQ(w.progress(), 0.25f);
  EXPECT_EQ(w.detail_text(), QString::fromUtf8("4.2 MB/s  \u00b7  ~40 s"));
  // The time left is still 40 s here, but without a speed the whole line goes, including the text
  // of the event before.
  p.speed = 0;
  apply_update_event(w, downloading(p));
  EXPECT_EQ(w.detail_text(), "");
  EXPECT_EQ(w.page(), Page::Tools);
}

TEST(ApplyRunResult, OutcomePausedAndErrors) {
  LauncherWindow w;
  w.set_detail_text("1 MB/s");
  w.set_downloaded_size("1.0 MB");
  w.set_progress(0.5f);
  // A pause clears the speed line but keeps the size and the bar, so the window still shows how
  // far the run got.
  apply_run_result(w, Err{UpdateError{UpdateError::Paused{}}});
  EXPECT_EQ(w.status(), UiStatus::Paused);
  EXPECT_EQ(w.detail_text(), "");
  EXPECT_EQ(w.downloaded_size(), "1.0 MB");
  EXPECT_EQ(w.progress(), 0.5f);

  apply_run_result(w, RunOutcome{.version = "1.2.3", .files_downloaded = 2});
  EXPECT_EQ(w.status(), UiStatus::Updated);
  EXPECT_EQ(w.updated_version(), "1.2.3");
  EXPECT_EQ(w.progress(), 1.0f);
  // The number of downloaded files decides between the two good endings: 2 gives Updated, 0 gives
  // UpToDate.
  apply_run_result(w, RunOutcome{.version = "1.2.4", .files_downloaded = 0});
  EXPECT_EQ(w.status(), UiStatus::UpToDate);

  struct Case {
    UpdateError error;
    UpdateErrorKind kind;
  };
  const Case cases[] = {
      {UpdateError::Http{{7, "could not connect"}}, UpdateErrorKind::Connection},
      {UpdateError::HttpStatus{"http://x/v.json", 404}, UpdateErrorKind::ServerFile},
      {UpdateError::Io{"a/b", std::make_error_code(std::errc::no_space_on_device)},
       UpdateErrorKind::WriteFailed},
      {UpdateError::Manifest{"bad"}, UpdateErrorKind::InvalidFileList},
      {UpdateError::HashMismatch{"a"}, UpdateErrorKind::ServerFile},
      {UpdateError::SizeMismatch{"a", 1, 2}, UpdateErrorKind::ServerFile},
  };
  w.set_page(Page::Tools);
  for (const auto& c : cases) {
    w.set_status(UiStatus::Downloading);
    // Presets a kind other than the expected one, so that the check below cannot pass on a value
    // left by the previous case.
    w.set_error_kind(c.kind == UpdateErrorKind::Connection ? UpdateErrorKind::ServerFile
                                                           : UpdateErrorKind::Connection);
    testing::internal::CaptureStderr();
    apply_run_result(w, Err{c.error});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "update failed: " + display_update_error(c.error) + "\n");
    EXPECT_EQ(w.status(), UiStatus::Failed);
    EXPECT_EQ(w.error_kind(), c.kind);
  }
  EXPECT_EQ(w.page(), Page::Tools);
}

TEST(SelfUpdateProgress, BarAndSpeedOnly) {
  LauncherWindow w;
  show_launcher_updating(w);
  w.set_detail_text("old");
  // The arguments are the total, the bytes done and the speed: 100 of 400 gives 0.25. A speed of 0
  // leaves the old text in place, unlike a Downloading event, which clears it.
  apply_self_update_progress(w, 400, 100, 0);
  EXPECT_EQ(w.progress(), 0.25f);
  EXPECT_EQ(w.detail_text(), "old");
  apply_self_update_progress(w, 400, 200, 2048);
  EXPECT_EQ(w.detail_text(), "2.0 KB/s");
  EXPECT_EQ(w.status(), UiStatus::UpdatingLauncher);
}

TEST(UiThread, PostedClosuresRunInOrderOnceTheLoopRunsAndNeverAfter) {
  // Declared outside the block because closures that hold a reference to it are posted even after
  // the UiThread is gone.
  std::vector<int> ran;
  {
    UiThread ui(*QCoreApplication::instance());
    post_to_ui_thread([&] { ran.push_back(1); });
    // Joining the thread before the next post fixes the order, so 2 is queued between 1 and 3
    // although it comes from another thread.
    std::thread([&] { post_to_ui_thread([&] { ran.push_back(2); }); }).join();
    post_to_ui_thread([&] {
      ran.push_back(3);
      request_quit();
      post_to_ui_thread([&] { ran.push_back(4); });  // queued behind the quit: never applied
    });
    // Posting only queues, even when done from the UI thread itself.
    EXPECT_TRUE(ran.empty());
    ui.run_event_loop();
    // The UiThread still exists here, but its loop has ended, and that alone is enough for the
    // closure to be dropped.
    post_to_ui_thread([&] { ran.push_back(5); });
    QCoreApplication::processEvents();
  }
  post_to_ui_thread([&] { ran.push_back(6); });  // no proxy
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(Sinks, PostForTheWindowAndDropWhenItIsGone) {
  UiThread ui(*QCoreApplication::instance());
  auto window = std::make_unique<LauncherWindow>();
  // The sinks get only a weak handle, so holding one does not keep the window alive.
  const auto events = post_update_event(window->as_weak());
  const auto self_update = post_self_update_progress(window->as_weak());
  std::thread([&] {
    (*events)(UpdateEvent{UpdateEvent::CheckingFiles{3, 3}});
    (*self_update)(UpdateEvent{UpdateEvent::Checking{}});  // ignored
  }).join();
  // Queued behind the sinks' events, so the loop handles those before it ends.
  post_to_ui_thread(request_quit);
  ui.run_event_loop();
  EXPECT_EQ(window->status(), UiStatus::CheckingFiles);
  EXPECT_EQ(window->count_done(), 3);

  // The first UiThread's loop has ended and would drop new posts, so the second half needs
  // another.
  UiThread again(*QCoreApplication::instance());
  (*events)(UpdateEvent{UpdateEvent::Checking{}});
  // The window goes after the event is queued and before the loop runs, so the weak handle has to
  // be tested when the event is applied, not when it is posted.
  window.reset();
  post_to_ui_thread(request_quit);
  again.run_event_loop();  // the queued event finds no window and does nothing
}

// Runs the event loop until the window's status becomes `status` (bounded by a time-out).
void run_until_status(UiThread& ui, LauncherWindow& window, UiStatus status) {
  QObject::connect(&window, &LauncherWindow::status_changed, &window, [&window, status] {
    if (window.status() == status) request_quit();
  });
  QTimer::singleShot(30000, [] { request_quit(); });
  ui.run_event_loop();
}

TEST(StartUpdateRun, OneRunAtATimeAndBusyClearedByTheResult) {
  TempDir game;
  // The manifest's reply waits until the test has looked at the running run.
  std::promise<void> release;
  ScriptedReply manifest = reply(200, "not a manifest");
  manifest.hold = release.get_future().share();
  HttpTestServer server({manifest});
  ScopedEnv env{{"LAUNCHER_GAME_DIR", game.path().string()},
                {"LAUNCHER_MANIFEST_URL", server.url("/patches/version.json")}};
  UiThread ui(*QCoreApplication::instance());
  LauncherWindow w;
  const AppState state = *make_app_state(true);
  // Fills the window with the remains of an earlier run and launch, which the start has to clear;
  // the page is the exception and must stay.
  w.set_status(UiStatus::Failed);
  w.set_launch_error(LaunchErrorKind::QuitEarly);
  w.set_notice(Notice::CacheCleared);
  w.set_detail_text("1 MB/s");
  w.set_page(Page::Tools);
  // Holding the old record keeps it alive, so the new one cannot get the same address and the
  // comparison below is reliable.
  const auto first_control = state.control->control;

  start_update_run(state, w, UpdateMode::Normal);
  EXPECT_TRUE(*state.busy);
  EXPECT_NE(state.control->control, first_control);
  EXPECT_EQ(w.status(), UiStatus::Starting);
  EXPECT_EQ(w.launch_error(), LaunchErrorKind::None);
  EXPECT_EQ(w.notice(), Notice::None);
  EXPECT_EQ(w.detail_text(), "");
  EXPECT_EQ(w.page(), Page::Tools);

  // 0.3 is a mark: a second start would replace the control record, and a reset of the bar would
  // show here.
  w.set_progress(0.3f);
  const auto second_control = state.control->control;
  handle_update_game(w.as_weak(), state);  // busy: nothing changes
  EXPECT_EQ(w.progress(), 0.3f);
  EXPECT_EQ(state.control->control, second_control);

  // The capture has to begin before the reply is released, or the failure line could be written
  // too early to be caught.
  testing::internal::CaptureStderr();
  release.set_value();
  run_until_status(ui, w, UiStatus::Failed);
  const auto err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(w.status(), UiStatus::Failed);
  EXPECT_EQ(w.error_kind(), UpdateErrorKind::InvalidFileList);
  // rfind with position 0 tests for a prefix, which leaves the wording of the cause open.
  EXPECT_EQ(err.rfind("update failed: ", 0), 0u) << err;
  EXPECT_FALSE(*state.busy);
  EXPECT_EQ(w.page(), Page::Tools);
}

// Installing into the folder the executable already runs from goes straight on to a run. The
// manifest address is unusable, so that run ends as Failed without a server.
TEST(InstallLauncher, IntoItsOwnFolderSwitchesToTheMainPageAndRuns) {
  // The executable's own folder is the game folder only without the variable.
  ScopedEnv env{{"LAUNCHER_GAME_DIR", std::nullopt}, {"LAUNCHER_MANIFEST_URL", "not an address"}};
  const auto own_folder = platform::running_executable_path()->parent_path();
  const auto state_file = own_folder / ".launcher-state.json";
  // A state file left from elsewhere would make the later check meaningless, and the test would
  // delete it at the end.
  ASSERT_FALSE(std::filesystem::exists(state_file));
  UiThread ui(*QCoreApplication::instance());
  LauncherWindow w;
  const AppState state = *make_app_state(true);
  w.set_page(Page::Install);
  w.set_create_shortcut(false);
  set_install_path(w, QString::fromStdString(own_folder.string()));

  handle_install_launcher(w.as_weak(), state);
  // Noted now and checked only after the file is removed, so a failed check does not leave it in
  // the executable's folder.
  const bool wrote_state = std::filesystem::exists(state_file);
  EXPECT_EQ(w.page(), Page::Main);
  // The run may already have ended and cleared busy; its failed status shows that it started.
  testing::internal::CaptureStderr();
  run_until_status(ui, w, UiStatus::Failed);
  testing::internal::GetCapturedStderr();
  std::filesystem::remove(state_file);
  EXPECT_TRUE(wrote_state);
  EXPECT_EQ(w.install_error(), InstallErrorKind::None);
}

// A pause request belongs to the control record that is current when it is made.
TEST(Pause, SignalsTheCurrentRunsControlRecordOnly) {
  const AppState state = *make_app_state(true);
  const auto before = state.control->control;
  handle_pause(state);
  // Taking the signal also uses it up, so the second request below starts from an unset one.
  EXPECT_TRUE(before->pause.try_take());
  handle_pause(state);
  state.control->control = std::make_shared<TaskControl>();  // as the next run's start does
  // The second request went to the old record, so a new run does not begin already paused.
  EXPECT_FALSE(state.control->control->pause.try_take());
}

TEST(CloseAndOpenFolder, CloseEndsTheLoopAndAFailedStartIsOnlyWritten) {
  UiThread ui(*QCoreApplication::instance());
  // Closing is posted rather than called, so that it happens while the loop is running.
  post_to_ui_thread(handle_close);
  EXPECT_EQ(ui.run_event_loop(), 0);

  TempDir game;
  // No file manager to be found.
  ScopedEnv env{{"LAUNCHER_GAME_DIR", game.path().string()}, {"PATH", game.path().string()}};
  testing::internal::CaptureStderr();
  // PATH names an empty folder, so xdg-open cannot start; the failure is one line on standard
  // error that begins with the command and the folder.
  handle_open_folder();
  const auto err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("xdg-open " + game.path().string() + ": ", 0), 0u) << err;
}

TEST(GameWatchResult, ErrorShownAndStartable) {
  LauncherWindow w;
  // Puts the window in the state of a launch under way; the result has to end that state, or the
  // game could not be started again.
  w.set_game_starting(true);
  testing::internal::CaptureStderr();
  apply_game_watch_result(w.as_weak(), LaunchError{LaunchError::QuitEarly{3}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            display_launch_error(LaunchError{LaunchError::QuitEarly{3}}) + "\n");
  EXPECT_FALSE(w.game_starting());
  EXPECT_EQ(w.launch_error(), LaunchErrorKind::QuitEarly);

  const struct {
    LaunchError error;
    LaunchErrorKind kind;
  } kinds[] = {
      {LaunchError::NotFound{"x"}, LaunchErrorKind::NotFound},
      {LaunchError::WineMissing{}, LaunchErrorKind::WineMissing},
      {LaunchError::Spawn{std::make_error_code(std::errc::io_error)}, LaunchErrorKind::Spawn}};
  testing::internal::CaptureStderr();
  for (const auto& k : kinds) {
    show_launch_error(w, k.error);
    EXPECT_EQ(w.launch_error(), k.kind);
  }
  // Ends the capture and drops the text; only the kinds matter in this loop.
  testing::internal::GetCapturedStderr();
}

TEST(Play, MissingExecutableIsReportedAtOnce) {
  TempDir game;
  // Writing a file below it makes Vyre.exe a folder, so a check for mere existence would wrongly
  // accept it.
  game.write("Vyre.exe/inside", "a folder, not the game");
  ScopedEnv env{{"LAUNCHER_GAME_DIR", game.path().string()}};
  LauncherWindow w;
  w.set_notice(Notice::CacheCleared);
  testing::internal::CaptureStderr();
  handle_play(w.as_weak());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            (game.path() / "Vyre.exe").string() + " not found\n");
  EXPECT_EQ(w.launch_error(), LaunchErrorKind::NotFound);
  EXPECT_EQ(w.notice(), Notice::None);
  // The launch is refused before the window enters its starting state, and the old notice is gone
  // all the same.
  EXPECT_FALSE(w.game_starting());
}

TEST(ClearCache, NoticesAndTheStandardErrorLine) {
  TempDir game;
  ScopedEnv env{{"LAUNCHER_GAME_DIR", game.path().string()}};
  LauncherWindow w;
  testing::internal::CaptureStderr();
  // There is no Cache folder yet, which counts as cleared: a success notice and nothing on
  // standard error.
  handle_clear_cache(w.as_weak());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(w.notice(), Notice::CacheCleared);

  // A plain file in the folder's place makes the same call fail, and the new notice replaces the
  // success one.
  game.write("Cache", "a file");
  testing::internal::CaptureStderr();
  handle_clear_cache(w.as_weak());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "clear cache: " + (game.path() / "Cache").string() + ": " +
                std::make_error_code(std::errc::not_a_directory).message() + "\n");
  EXPECT_EQ(w.notice(), Notice::CacheClearFailed);
}

// Counts the left-button releases that reach a window and keeps where the last one was.
class ReleaseWatcher : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      // The cast is valid because the event type was checked just before.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        ++releases;
        position = mouse->position();
      }
    }
    // False lets the event travel on to the window, so watching does not change what is being
    // tested.
    return false;
  }
  int releases = 0;
  QPointF position;
};

TEST(Drag, TheDragAreaGetsOneReleaseWhereTheDragBegan) {
  LauncherWindow w;
  // The window has to be set up before window() is used, so a failure here ends the test.
  ASSERT_TRUE(w.set_up());
  w.window()->show();
  ReleaseWatcher watcher;
  w.window()->installEventFilter(&watcher);
  handle_drag_window(w.as_weak(), 120.5f, 14.0f);
  EXPECT_EQ(watcher.releases, 0);  // deferred to a later turn of the event loop
  QCoreApplication::processEvents();
  EXPECT_EQ(watcher.releases, 1);
  EXPECT_EQ(watcher.position, QPointF(120.5, 14.0));
}

TEST(InstallPage, FolderTextRule) {
  LauncherWindow w;
  // "D:Games" has a drive but no root, so it is not a full path on Windows, and it is a plain
  // relative name elsewhere.
  set_install_path(w, "D:Games");
  EXPECT_EQ(w.game_folder(), "D:Games");
  EXPECT_EQ(w.install_error(), InstallErrorKind::NotAbsolute);
  // An empty field is not absolute either, but it shows no error.
  set_install_path(w, "");
  EXPECT_EQ(w.install_error(), InstallErrorKind::None);
  set_install_path(w, QDir::toNativeSeparators(QDir::tempPath()));
  EXPECT_EQ(w.install_error(), InstallErrorKind::None);
  // Editing the field goes through the same rule as setting it from code.
  handle_path_edited(w.as_weak(), "Games");
  EXPECT_EQ(w.install_error(), InstallErrorKind::NotAbsolute);

  // The default is a full path of this system, in its own separators.
  prepare_install_page(w);
  EXPECT_EQ(w.page(), Page::Install);
  EXPECT_EQ(w.example_path(), w.game_folder());
  EXPECT_TRUE(QDir::isAbsolutePath(w.game_folder())) << w.game_folder().toStdString();
  // Converting the separators again changes nothing, which shows that they were native already.
  EXPECT_EQ(QDir::toNativeSeparators(w.game_folder()), w.game_folder());
  EXPECT_TRUE(w.game_folder().endsWith(w.theme()->brand_name));
  EXPECT_EQ(w.install_error(), InstallErrorKind::None);
}

TEST(Preview, ScreensByName) {
  EXPECT_EQ(preview_screen("ready"), PreviewScreen::Ready);
  EXPECT_EQ(preview_screen("install-error"), PreviewScreen::InstallError);
  EXPECT_EQ(preview_screen("Ready"), PreviewScreen::Downloading);
  EXPECT_EQ(preview_screen(""), PreviewScreen::Downloading);

  // Each screen below gets its own window, so no check can pass on data left by another sample.
  LauncherWindow w;
  apply_preview_screen(w, PreviewScreen::Downloading);
  EXPECT_EQ(w.status(), UiStatus::Downloading);
  EXPECT_EQ(w.count_done(), 2);
  EXPECT_EQ(w.count_total(), 3);
  EXPECT_EQ(w.current_file(), "patch-plPL-4.QRX");
  EXPECT_EQ(w.detail_text(), QString::fromUtf8("4.2 MB/s  \u00b7  ~40 s"));
  // The sample's bar is a value of its own, not worked out from file 2 of 3, which would give
  // about 0.67.
  EXPECT_EQ(w.progress(), 0.48f);
  EXPECT_EQ(w.game_folder(), "/home/tavik/Games/Velmora");

  LauncherWindow install;
  apply_preview_screen(install, PreviewScreen::InstallError);
  EXPECT_EQ(install.page(), Page::Install);
  EXPECT_EQ(install.status(), UiStatus::Starting);
  // The folder and the example are independent texts here, so one sample can show paths of two
  // systems at once.
  EXPECT_EQ(install.game_folder(), "C:\\Program Files\\Velmora");
  EXPECT_EQ(install.example_path(), "/home/tavik/Games/Velmora");
  EXPECT_EQ(install.install_error(), InstallErrorKind::PermissionDenied);

  LauncherWindow sample;
  apply_preview_screen(sample, PreviewScreen::Install);
  EXPECT_EQ(sample.install_error(), InstallErrorKind::None);  // nothing validates the sample
  LauncherWindow error;
  apply_preview_screen(error, PreviewScreen::Error);
  EXPECT_EQ(error.status(), UiStatus::Failed);
  EXPECT_EQ(error.progress(), 0.0f);
  LauncherWindow no_wine;
  apply_preview_screen(no_wine, PreviewScreen::NoWine);
  EXPECT_EQ(no_wine.launch_error(), LaunchErrorKind::WineMissing);
  // A launch error stands beside the update status and does not replace it: the files are up to
  // date although the game cannot start.
  EXPECT_EQ(no_wine.status(), UiStatus::UpToDate);
}

}  // namespace
}  // namespace launcher
