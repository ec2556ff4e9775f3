/*
 * Joins the controller to the QML window through a single QObject. Values travel inwards through
 * the setters into bindable properties, whose change signals update the QML and whose dependants,
 * the derived properties, are computed again. Player actions travel outwards: QML calls an
 * invokable method, which raises a callback, which runs the handler connected to it. The object
 * exists before its window does, so set_up has to succeed before window() has anything to show.
 * Engine and window belong to this object and are destroyed ahead of the properties they are bound
 * to.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QBindable>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <memory>

#include "core/result.h"
#include "ui/callback.h"
#include "ui/license_row_model.h"
#include "ui/texts.h"
#include "ui/theme.h"

// Forward declarations suffice for the two unique_ptr members, and keep the QML and Quick headers
// out of every file that includes this one.
class QQmlEngine;
class QQuickWindow;

namespace launcher {

// Only named here as the return type of as_weak(); code that calls it needs the full definition.
class WindowRef;

// The launcher's one window as the controller sees it: input properties that the controller
// writes, derived properties computed from them, and callbacks for every player action. QML
// (qml/Main.qml) only lays out and draws what these properties say.
class LauncherWindow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the controller creates the window")
  // Several enums share value names (None, Failed): QML reaches them as
  // LauncherWindow.UiStatus.Failed.
  Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

 public:
  // The first enumerator is the value a fresh property holds, because the members below are
  // value-initialised. Putting another entry ahead of Starting would change the state the window
  // begins in; the same goes for the other enums.
  enum class UiStatus : std::uint8_t {
    Starting,
    UpdatingLauncher,
    CheckingForUpdates,
    CheckingFiles,
    Downloading,
    Paused,
    UpToDate,
    Updated,
    Failed,
  };
  // Registers the enumerators' names with the meta-object, without which QML could not refer to
  // them. It has to follow the enum it names.
  Q_ENUM(UiStatus)
  enum class Page : std::uint8_t { Main, Install, Tools, ClearCache, About, Licenses };
  Q_ENUM(Page)
  enum class UpdateErrorKind : std::uint8_t {
    // This list has no None, so a fresh window already holds Connection. error_kind on its own
    // therefore cannot tell whether an update has failed, unlike launch_error and install_error,
    // which start at None.
    Connection,
    ServerFile,
    WriteFailed,
    InvalidFileList
  };
  Q_ENUM(UpdateErrorKind)
  enum class LaunchErrorKind : std::uint8_t { None, NotFound, WineMissing, Spawn, QuitEarly };
  Q_ENUM(LaunchErrorKind)
  enum class InstallErrorKind : std::uint8_t { None, NotAbsolute, PermissionDenied, Failed };
  Q_ENUM(InstallErrorKind)
  enum class Notice : std::uint8_t { None, CacheCleared, CacheClearFailed };
  Q_ENUM(Notice)

  // Inputs, written by the controller (page also by the window's own buttons).
  Q_PROPERTY(UiStatus status READ status WRITE set_status NOTIFY status_changed)
  Q_PROPERTY(Page page READ page WRITE set_page NOTIFY page_changed)
  Q_PROPERTY(float progress READ progress WRITE set_progress NOTIFY progress_changed)
  Q_PROPERTY(qint32 count_done READ count_done WRITE set_count_done NOTIFY count_done_changed)
  Q_PROPERTY(qint32 count_total READ count_total WRITE set_count_total NOTIFY count_total_changed)
  Q_PROPERTY(QString downloaded_size READ downloaded_size WRITE set_downloaded_size NOTIFY
                 downloaded_size_changed)
  Q_PROPERTY(QString total_size READ total_size WRITE set_total_size NOTIFY total_size_changed)
  Q_PROPERTY(
      QString current_file READ current_file WRITE set_current_file NOTIFY current_file_changed)
  Q_PROPERTY(QString detail_text READ detail_text WRITE set_detail_text NOTIFY detail_text_changed)
  Q_PROPERTY(QString updated_version READ updated_version WRITE set_updated_version NOTIFY
                 updated_version_changed)
  Q_PROPERTY(
      UpdateErrorKind error_kind READ error_kind WRITE set_error_kind NOTIFY error_kind_changed)
  Q_PROPERTY(LaunchErrorKind launch_error READ launch_error WRITE set_launch_error NOTIFY
                 launch_error_changed)
  Q_PROPERTY(Notice notice READ notice WRITE set_notice NOTIFY notice_changed)
  Q_PROPERTY(
      bool game_starting READ game_starting WRITE set_game_starting NOTIFY game_starting_changed)
  Q_PROPERTY(QString game_executable READ game_executable WRITE set_game_executable NOTIFY
                 game_executable_changed)
  Q_PROPERTY(QString game_folder READ game_folder WRITE set_game_folder NOTIFY game_folder_changed)
  Q_PROPERTY(
      QString example_path READ example_path WRITE set_example_path NOTIFY example_path_changed)
  Q_PROPERTY(InstallErrorKind install_error READ install_error WRITE set_install_error NOTIFY
                 install_error_changed)
  Q_PROPERTY(bool create_shortcut READ create_shortcut WRITE set_create_shortcut NOTIFY
                 create_shortcut_changed)
  Q_PROPERTY(QString cache_label READ cache_label WRITE set_cache_label NOTIFY cache_label_changed)
  Q_PROPERTY(QString launcher_version READ launcher_version WRITE set_launcher_version NOTIFY
                 launcher_version_changed)
  Q_PROPERTY(launcher::LicenseRowModel* license_rows READ license_rows CONSTANT)

  // Derived, each a binding that reads only the properties on the path its rule takes.
  Q_PROPERTY(bool can_play READ can_play NOTIFY can_play_changed BINDABLE bindable_can_play)
  Q_PROPERTY(
      QString status_text READ status_text NOTIFY status_text_changed BINDABLE bindable_status_text)
  Q_PROPERTY(QString install_message READ install_message NOTIFY install_message_changed BINDABLE
                 bindable_install_message)
  Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY indeterminate_changed BINDABLE
                 bindable_indeterminate)
  Q_PROPERTY(QString action_label READ action_label NOTIFY action_label_changed BINDABLE
                 bindable_action_label)

  explicit LauncherWindow(QObject* parent = nullptr);
  // Defined out of line because destroying the unique_ptr members needs the complete QQmlEngine
  // and QQuickWindow, which are only declared here. Defaulting it in this header would not
  // compile.
  ~LauncherWindow() override;

  // Registers the embedded fonts, then builds the QML window bound to this object. Run once,
  // right after construction; a window that fails here must not be shown.
  [[nodiscard]] Result<void, QString> set_up();

  // The platform window (nullptr before set_up): shown, hidden, minimised and moved by the
  // controller.
  QQuickWindow* window() const { return window_.get(); }
  WindowRef as_weak();
  // The caller shares ownership, so a theme fetched here outlives the window if it is kept, and it
  // is read-only to everyone who gets it this way.
  std::shared_ptr<const Theme> theme() const { return theme_; }

  // Reading a bindable property while a binding is being evaluated records it as a dependency. A
  // derived value computed through these getters is thus computed again when an input it read
  // changes, with no connection written by hand.
  UiStatus status() const { return status_; }
  Page page() const { return page_; }
  float progress() const { return progress_; }
  qint32 count_done() const { return count_done_; }
  qint32 count_total() const { return count_total_; }
  QString downloaded_size() const { return downloaded_size_; }
  QString total_size() const { return total_size_; }
  QString current_file() const { return current_file_; }
  QString detail_text() const { return detail_text_; }
  QString updated_version() const { return updated_version_; }
  UpdateErrorKind error_kind() const { return error_kind_; }
  LaunchErrorKind launch_error() const { return launch_error_; }
  Notice notice() const { return notice_; }
  bool game_starting() const { return game_starting_; }
  QString game_executable() const { return game_executable_; }
  QString game_folder() const { return game_folder_; }
  QString example_path() const { return example_path_; }
  InstallErrorKind install_error() const { return install_error_; }
  // Starts as true, the one input given an explicit initial value; game_starting, the other bool
  // input, starts as false.
  bool create_shortcut() const { return create_shortcut_; }
  QString cache_label() const { return cache_label_; }
  QString launcher_version() const { return launcher_version_; }
  // Points at a member, so the window keeps ownership and the pointer is good only as long as the
  // window lives. The property is CONSTANT because the pointer never changes; new rows go into the
  // same model.
  LicenseRowModel* license_rows() { return &license_rows_; }

  // Each setter stores and notifies only when the value differs; an enum value outside its
  // list is refused.
  void set_status(UiStatus value);
  void set_page(Page value);
  void set_error_kind(UpdateErrorKind value);
  void set_launch_error(LaunchErrorKind value);
  void set_install_error(InstallErrorKind value);
  void set_notice(Notice value);
  // The assignment does the whole job: the property compares, stores and emits its signal. Setting
  // 0.5 twice emits once. No range is enforced here, and a NaN would notify each time, since it
  // never equals itself.
  void set_progress(float value) { progress_ = value; }
  // Done and total are separate writes, and whoever listens is told after each. Going from 10 of
  // 10 to 0 of 20 by setting the done count first passes through 0 of 10.
  void set_count_done(qint32 value) { count_done_ = value; }
  void set_count_total(qint32 value) { count_total_ = value; }
  void set_downloaded_size(const QString& value) { downloaded_size_ = value; }
  void set_total_size(const QString& value) { total_size_ = value; }
  void set_current_file(const QString& value) { current_file_ = value; }
  void set_detail_text(const QString& value) { detail_text_ = value; }
  void set_updated_version(const QString& value) { updated_version_ = value; }
  // Assigning to a bindable property also removes any binding installed on it, so an input written
  // here keeps the plain value until the next write.
  void set_game_starting(bool value) { game_starting_ = value; }
  void set_game_executable(const QString& value) { game_executable_ = value; }
  void set_game_folder(const QString& value) { game_folder_ = value; }
  void set_example_path(const QString& value) { example_path_ = value; }
  void set_create_shortcut(bool value) { create_shortcut_ = value; }
  void set_cache_label(const QString& value) { cache_label_ = value; }
  void set_launcher_version(const QString& value) { launcher_version_ = value; }
  // The rows are taken by value and moved on, so a caller that moves its vector in pays for no
  // copy of the entries.
  void set_license_rows(std::vector<LicenseRow> rows) { license_rows_.set_rows(std::move(rows)); }

  // The derived values have getters but no setters: they change only through the inputs that their
  // bindings read.
  bool can_play() const { return can_play_; }
  QString status_text() const { return status_text_; }
  QString install_message() const { return install_message_; }
  bool indeterminate() const { return indeterminate_; }
  QString action_label() const { return action_label_; }
  // Gives Qt direct access to the property, so that other bindings can depend on it. The inputs
  // declare no BINDABLE, so QML follows those through their NOTIFY signals instead.
  QBindable<bool> bindable_can_play() { return &can_play_; }
  QBindable<QString> bindable_status_text() { return &status_text_; }
  QBindable<QString> bindable_install_message() { return &install_message_; }
  QBindable<bool> bindable_indeterminate() { return &indeterminate_; }
  QBindable<QString> bindable_action_label() { return &action_label_; }

  // Connecting a handler replaces the one before.
  void on_play(std::function<void()> handler) { play_.connect(std::move(handler)); }
  // These connectors only store the handler; nothing runs until the matching method further down
  // is called. A handler must not outlive what it captures, since it is kept until it is replaced
  // or the window is destroyed.
  void on_update_game(std::function<void()> handler) { update_game_.connect(std::move(handler)); }
  void on_pause(std::function<void()> handler) { pause_.connect(std::move(handler)); }
  void on_check_files(std::function<void()> handler) { check_files_.connect(std::move(handler)); }
  void on_clear_cache(std::function<void()> handler) { clear_cache_.connect(std::move(handler)); }
  void on_open_folder(std::function<void()> handler) { open_folder_.connect(std::move(handler)); }
  void on_drag_window(std::function<void(float, float)> handler) {
    drag_window_.connect(std::move(handler));
  }
  void on_minimize(std::function<void()> handler) { minimize_.connect(std::move(handler)); }
  // The handler has to do the closing: close() below merely calls it and neither hides nor
  // destroys the window itself. The same holds for on_minimize and minimize().
  void on_close(std::function<void()> handler) { close_.connect(std::move(handler)); }
  // The handler receives its own QString, so it may keep or change the text without affecting the
  // caller's.
  void on_path_edited(std::function<void(QString)> handler) {
    path_edited_.connect(std::move(handler));
  }
  void on_browse(std::function<void()> handler) { browse_.connect(std::move(handler)); }
  void on_install_launcher(std::function<void()> handler) {
    install_launcher_.connect(std::move(handler));
  }

  // Raised by the QML window.
  Q_INVOKABLE void play() { play_(); }
  // The handler runs at once, on the calling thread, before control returns to QML, so long work
  // in it would freeze the window. It must not connect a new handler to the callback that is
  // running it, as that would destroy the function object in mid-call.
  Q_INVOKABLE void update_game() { update_game_(); }
  Q_INVOKABLE void pause() { pause_(); }
  Q_INVOKABLE void check_files() { check_files_(); }
  Q_INVOKABLE void clear_cache() { clear_cache_(); }
  Q_INVOKABLE void open_folder() { open_folder_(); }
  // QML numbers are doubles and are narrowed to float here; the two values are passed on
  // unchanged.
  Q_INVOKABLE void drag_window(float x, float y) { drag_window_(x, y); }
  Q_INVOKABLE void minimize() { minimize_(); }
  Q_INVOKABLE void close() { close_(); }
  Q_INVOKABLE void path_edited(const QString& text) { path_edited_(text); }
  Q_INVOKABLE void browse() { browse_(); }
  Q_INVOKABLE void install_launcher() { install_launcher_(); }
  // The title bar's buttons; their handlers are the window's own.
  Q_INVOKABLE void tools_clicked() { tools_clicked_(); }
  // Kept apart from minimize(): this raises minimize_clicked_, not minimize_. The three title bar
  // callbacks have no public connector, so code outside the class cannot replace their handlers.
  Q_INVOKABLE void minimize_clicked() { minimize_clicked_(); }
  Q_INVOKABLE void close_clicked() { close_clicked_(); }
  // Pause while downloading, otherwise update: decided by the status at the moment of the click.
  Q_INVOKABLE void on_action_button_clicked();

  // A window text in the current language, for QML.
  Q_INVOKABLE QString text(launcher::TextId id, const QVariantList& args = {}) const;

 signals:
  // No code in this header emits these signals; the bindable members do so when their value
  // changes. A new input needs a Q_PROPERTY line, a getter and setter, a signal here and a member
  // below, with the signal named in both the property and the member.
  void status_changed();
  void page_changed();
  void progress_changed();
  void count_done_changed();
  void count_total_changed();
  void downloaded_size_changed();
  void total_size_changed();
  void current_file_changed();
  void detail_text_changed();
  void updated_version_changed();
  void error_kind_changed();
  void launch_error_changed();
  void notice_changed();
  void game_starting_changed();
  void game_executable_changed();
  void game_folder_changed();
  void example_path_changed();
  void install_error_changed();
  void create_shortcut_changed();
  void cache_label_changed();
  void launcher_version_changed();
  // Signals of the derived properties fire only when the computed result differs. If a new status
  // leaves can_play at false, status_changed is emitted and can_play_changed is not.
  void can_play_changed();
  void status_text_changed();
  void install_message_changed();
  void indeterminate_changed();
  void action_label_changed();

 private:
  // The macro finds the owning window from the member's offset within the class, so these must
  // stay direct members of LauncherWindow and cannot be moved into a nested struct.
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, UiStatus, status_, &LauncherWindow::status_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, Page, page_, &LauncherWindow::page_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, float, progress_, &LauncherWindow::progress_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, qint32, count_done_,
                             &LauncherWindow::count_done_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, qint32, count_total_,
                             &LauncherWindow::count_total_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, downloaded_size_,
                             &LauncherWindow::downloaded_size_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, total_size_,
                             &LauncherWindow::total_size_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, current_file_,
                             &LauncherWindow::current_file_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, detail_text_,
                             &LauncherWindow::detail_text_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, updated_version_,
                             &LauncherWindow::updated_version_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, UpdateErrorKind, error_kind_,
                             &LauncherWindow::error_kind_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, LaunchErrorKind, launch_error_,
                             &LauncherWindow::launch_error_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, Notice, notice_, &LauncherWindow::notice_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, bool, game_starting_,
                             &LauncherWindow::game_starting_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, game_executable_,
                             &LauncherWindow::game_executable_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, game_folder_,
                             &LauncherWindow::game_folder_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, example_path_,
                             &LauncherWindow::example_path_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, InstallErrorKind, install_error_,
                             &LauncherWindow::install_error_changed)
  Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(LauncherWindow, bool, create_shortcut_, true,
                                       &LauncherWindow::create_shortcut_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, cache_label_,
                             &LauncherWindow::cache_label_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, launcher_version_,
                             &LauncherWindow::launcher_version_changed)
  LicenseRowModel license_rows_;

  // Declared after the inputs, and so destroyed before them: the bindings held here are gone by
  // the time the properties they read are torn down.
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, bool, can_play_, &LauncherWindow::can_play_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, status_text_,
                             &LauncherWindow::status_text_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, install_message_,
                             &LauncherWindow::install_message_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, bool, indeterminate_,
                             &LauncherWindow::indeterminate_changed)
  Q_OBJECT_BINDABLE_PROPERTY(LauncherWindow, QString, action_label_,
                             &LauncherWindow::action_label_changed)

  Callback<> play_, update_game_, pause_, check_files_, clear_cache_, open_folder_;
  // The argument types must match the handler type that on_drag_window accepts and the values that
  // drag_window passes.
  Callback<float, float> drag_window_;
  Callback<> minimize_, close_;
  Callback<QString> path_edited_;
  Callback<> browse_, install_launcher_;
  // Reached only from inside the class, as there is no on_ method for them.
  Callback<> tools_clicked_, minimize_clicked_, close_clicked_;

  // Declared ahead of the engine and the window, so this reference to the theme is released after
  // both are gone.
  std::shared_ptr<const Theme> theme_;
  // Declared last so that the QML window, which binds to the properties above, goes first.
  std::unique_ptr<QQmlEngine> engine_;
  // Must stay below engine_: members are destroyed in reverse order, and objects created by a QML
  // engine have to be gone before the engine itself is.
  std::unique_ptr<QQuickWindow> window_;
};

using UiStatus = LauncherWindow::UiStatus;
using Page = LauncherWindow::Page;
using UpdateErrorKind = LauncherWindow::UpdateErrorKind;
using LaunchErrorKind = LauncherWindow::LaunchErrorKind;
using InstallErrorKind = LauncherWindow::InstallErrorKind;
using Notice = LauncherWindow::Notice;

}  // namespace launcher
