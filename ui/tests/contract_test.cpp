// The window's contract without rendering: initial values, change notification, the derived
// properties and the callbacks.
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <thread>

#include "ui/launcher_window.h"
#include "ui/status_rules.h"
#include "ui/window_ref.h"

using namespace launcher;

namespace {

// A value different from `current` for a property of the window's types.
QVariant other_value(const QVariant& current) {
  // Each case makes a small change that is sure to give a different value; 0.25 is exact in a
  // float, so 0.0 becomes 0.25.
  switch (current.metaType().id()) {
    case QMetaType::Bool:
      return !current.toBool();
    case QMetaType::Int:
      return current.toInt() + 1;
    case QMetaType::Float:
      return current.toFloat() + 0.25f;
    case QMetaType::QString:
      return current.toString() + QStringLiteral("x");
    default:
      break;
  }
  // An enum is written as a number. Adding one works because each enum property starts at a value
  // with a valid successor; the window refuses numbers outside the list, and such a write would
  // notify nobody.
  if (current.metaType().flags() & QMetaType::IsEnumeration) return current.toInt() + 1;
  return {};
}

// One row of the status text table. `set` prepares a new window, `language` is 0 for English or 1
// for Polish, and `name` labels a failure. `set` is a plain function pointer, so the lambdas in
// the table cannot capture anything.
struct StatusCase {
  const char* name;
  std::size_t language;
  void (*set)(LauncherWindow&);
  QString expected;
};

// Gives each argument of the download line a value of its own, so that two swapped arguments would
// show up in the text.
void downloading(LauncherWindow& w) {
  w.set_status(UiStatus::Downloading);
  w.set_count_done(2);
  w.set_count_total(3);
  w.set_downloaded_size(QStringLiteral("148.2 MB"));
  w.set_total_size(QStringLiteral("311.0 MB"));
  w.set_current_file(QStringLiteral("patch-plPL-4.QRX"));
}

// A ready state, in which play is possible and a notice may show.
void up_to_date(LauncherWindow& w) {
  w.set_status(UiStatus::UpToDate);
}

}  // namespace

// Each test makes its own LauncherWindow, so property values do not carry over from one to the
// next. The UI language is set through a free function and outlives the window, which is why it
// needs resetting.
class ContractTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot after each test function, also after a failed one, so a test that
  // chose Polish cannot change the texts that later tests expect.
  void cleanup() { set_ui_language(0); }

  void starts_with_the_initial_values() {
    LauncherWindow w;
    QCOMPARE(w.status(), UiStatus::Starting);
    QCOMPARE(w.page(), Page::Main);
    QCOMPARE(w.progress(), 0.0f);
    QCOMPARE(w.count_done(), 0);
    QCOMPARE(w.count_total(), 0);
    // This enum has no "none" value. It starts as Connection, and the status text looks at it only
    // once the status is Failed.
    QCOMPARE(w.error_kind(), UpdateErrorKind::Connection);
    QCOMPARE(w.launch_error(), LaunchErrorKind::None);
    QCOMPARE(w.notice(), Notice::None);
    QCOMPARE(w.install_error(), InstallErrorKind::None);
    QCOMPARE(w.game_starting(), false);
    QCOMPARE(w.create_shortcut(), true);
    QCOMPARE(w.license_rows()->rowCount(), 0);
    for (const QString& text :
         {w.downloaded_size(), w.total_size(), w.current_file(), w.detail_text(),
          w.updated_version(), w.game_executable(), w.game_folder(), w.example_path(),
          w.cache_label(), w.launcher_version()}) {
      QVERIFY(text.isEmpty());
    }
    // The derived values hold before anything is written: Starting has its own text, rules out
    // play and makes the bar slide.
    QCOMPARE(w.status_text(), QStringLiteral("Starting…"));
    QCOMPARE(w.can_play(), false);
    QCOMPARE(w.indeterminate(), true);
    QVERIFY(w.install_message().isEmpty());
    QVERIFY(w.window() == nullptr);
  }

  void a_write_notifies_only_when_the_value_changes() {
    LauncherWindow w;
    const QMetaObject* meta = w.metaObject();
    int checked = 0;
    // Starting at propertyOffset leaves out inherited properties such as QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
      const QMetaProperty property = meta->property(i);
      // Read-only properties are passed over and do not enter the count below.
      if (!property.isWritable()) continue;
      // One spy covers both writes: it must still be at 0 after the current value is written back
      // and at 1 after a different one.
      QSignalSpy spy(&w, property.notifySignal());
      const QVariant current = property.read(&w);
      QVERIFY(property.write(&w, current));
      QVERIFY2(spy.count() == 0, property.name());
      QVERIFY(property.write(&w, other_value(current)));
      QVERIFY2(spy.count() == 1, property.name());
      // Read back because a notification alone does not prove that the value was stored.
      QVERIFY2(property.read(&w) != current, property.name());
      ++checked;
    }
    // Every input but license_rows, a model that start-up fills through set_license_rows.
    QCOMPARE(checked, 21);
  }

  void an_equal_write_evaluates_nothing_again() {
    LauncherWindow w;
    int evaluations = 0;
    // Replaces the property's binding with one that applies the same rule and counts its runs.
    w.bindable_status_text().setBinding([&] {
      ++evaluations;
      return compute_status_text(w);
    });
    QCOMPARE(w.status_text(), QStringLiteral("Starting…"));
    // Taken after a first read, so that it does not matter whether the binding ran when it was set
    // or when it was read; only later growth is compared.
    const int after_first = evaluations;
    w.set_status(UiStatus::Starting);
    QCOMPARE(w.status_text(), QStringLiteral("Starting…"));
    QCOMPARE(evaluations, after_first);
    // While starting the rule reads no counter, so a counter write evaluates nothing either.
    w.set_count_done(5);
    QCOMPARE(w.status_text(), QStringLiteral("Starting…"));
    QCOMPARE(evaluations, after_first);
    // CheckingFiles does read the counters, so the rule runs again and picks up the 5 written
    // earlier. The total is still 0, hence 5/0.
    w.set_status(UiStatus::CheckingFiles);
    QCOMPARE(w.status_text(), QStringLiteral("Checking files… 5/0"));
    QVERIFY(evaluations > after_first);
  }

  void enum_values_outside_their_list_are_refused() {
    LauncherWindow w;
    // With nine statuses numbered from 0, 9 is the first number outside the list, as 5 is for the
    // five launch errors. An enum that gains a value needs a higher number here.
    w.set_status(UiStatus(9));
    w.set_page(Page(6));
    w.set_error_kind(UpdateErrorKind(4));
    w.set_launch_error(LaunchErrorKind(5));
    w.set_install_error(InstallErrorKind(4));
    w.set_notice(Notice(3));
    // This write goes through the property system by name instead of the typed setter, and has to
    // be refused as well.
    w.setProperty("status", 200);  // as QML would write a number
    QCOMPARE(w.status(), UiStatus::Starting);
    QCOMPARE(w.page(), Page::Main);
    QCOMPARE(w.error_kind(), UpdateErrorKind::Connection);
    QCOMPARE(w.launch_error(), LaunchErrorKind::None);
    QCOMPARE(w.install_error(), InstallErrorKind::None);
    QCOMPARE(w.notice(), Notice::None);
  }

  void status_text_follows_the_first_rule_that_applies() {
    // Each case gives a state, a language and the full text expected. Cases that set two sources
    // at once pin the order of the rules, such as a launch error during a download.
    const StatusCase cases[] = {
        {"starting", 0, [](LauncherWindow&) {}, QStringLiteral("Starting…")},
        {"updating launcher", 0,
         [](LauncherWindow& w) { w.set_status(UiStatus::UpdatingLauncher); },
         QStringLiteral("Updating the launcher…")},
        {"checking for updates", 1,
         [](LauncherWindow& w) { w.set_status(UiStatus::CheckingForUpdates); },
         QStringLiteral("Sprawdzanie aktualizacji…")},
        {"checking files", 0,
         [](LauncherWindow& w) {
           w.set_status(UiStatus::CheckingFiles);
           w.set_count_done(3);
           w.set_count_total(120);
         },
         QStringLiteral("Checking files… 3/120")},
        {"checking files, no counts", 1,
         [](LauncherWindow& w) { w.set_status(UiStatus::CheckingFiles); },
         QStringLiteral("Sprawdzanie plików… 0/0")},
        {"downloading", 0, downloading,
         QStringLiteral("Downloading 2/3  (148.2 MB / 311.0 MB)  ·  patch-plPL-4.QRX")},
        {"downloading in Polish", 1, downloading,
         QStringLiteral("Pobieranie 2/3  (148.2 MB / 311.0 MB)  ·  patch-plPL-4.QRX")},
        {"paused", 0,
         [](LauncherWindow& w) {
           w.set_status(UiStatus::Paused);
           w.set_downloaded_size(QStringLiteral("1.0 KB"));
           w.set_total_size(QStringLiteral("2.0 KB"));
         },
         QStringLiteral("Paused — 1.0 KB of 2.0 KB downloaded.")},
        {"up to date", 1, up_to_date, QStringLiteral("Gra jest aktualna — możesz grać.")},
        {"updated", 0,
         [](LauncherWindow& w) {
           w.set_status(UiStatus::Updated);
           w.set_updated_version(QStringLiteral("2.7.1c"));
         },
         QStringLiteral("Updated to 2.7.1c — ready to play.")},
        {"failed: initial kind is connection", 0,
         [](LauncherWindow& w) { w.set_status(UiStatus::Failed); },
         QStringLiteral("Could not update. Check your connection and try again.")},
        {"failed: server file", 0,
         [](LauncherWindow& w) {
           w.set_status(UiStatus::Failed);
           w.set_error_kind(UpdateErrorKind::ServerFile);
         },
         QStringLiteral("The update server is missing a file. Try again later.")},
        {"failed: write", 1,
         [](LauncherWindow& w) {
           w.set_status(UiStatus::Failed);
           w.set_error_kind(UpdateErrorKind::WriteFailed);
         },
         QStringLiteral("Nie można zapisać w folderze gry. Zamknij grę i spróbuj ponownie.")},
        {"failed: file list", 0,
         [](LauncherWindow& w) {
           w.set_status(UiStatus::Failed);
           w.set_error_kind(UpdateErrorKind::InvalidFileList);
         },
         QStringLiteral("The update server sent an invalid file list. Try again later.")},
        {"game starting wins over a launch error", 0,
         [](LauncherWindow& w) {
           // Both are set, so the case fails if the launch error is looked at first.
           w.set_game_starting(true);
           w.set_launch_error(LaunchErrorKind::NotFound);
         },
         QStringLiteral("Starting Vyre.exe…")},
        {"not found", 1, [](LauncherWindow& w) { w.set_launch_error(LaunchErrorKind::NotFound); },
         QStringLiteral("Brak pliku Vyre.exe w folderze gry. Użyj „Sprawdź pliki” w narzędziach.")},
        {"wine missing", 0,
         [](LauncherWindow& w) { w.set_launch_error(LaunchErrorKind::WineMissing); },
         QStringLiteral(
             "The game needs Wine. Install it from your distribution's packages and try again.")},
        {"spawn", 0, [](LauncherWindow& w) { w.set_launch_error(LaunchErrorKind::Spawn); },
         QStringLiteral("Could not start Vyre.exe.")},
        {"quit early during a download", 0,
         [](LauncherWindow& w) {
           // The download line has all its values and could be shown, yet the launch error has to
           // win.
           downloading(w);
           w.set_launch_error(LaunchErrorKind::QuitEarly);
         },
         QStringLiteral("Vyre.exe closed right after starting. Try Check files in the tools.")},
        {"cache cleared while playable", 1,
         [](LauncherWindow& w) {
           up_to_date(w);
           w.set_notice(Notice::CacheCleared);
         },
         QStringLiteral("Cache wyczyszczony.")},
        {"cache clear failed while playable", 0,
         [](LauncherWindow& w) {
           w.set_status(UiStatus::Updated);
           w.set_notice(Notice::CacheClearFailed);
         },
         QStringLiteral("Could not clear the cache. Close the game and try again.")},
        {"a notice stays hidden while downloading", 0,
         [](LauncherWindow& w) {
           downloading(w);
           w.set_notice(Notice::CacheCleared);
         },
         QStringLiteral("Downloading 2/3  (148.2 MB / 311.0 MB)  ·  patch-plPL-4.QRX")},
        {"a notice stays hidden while the game starts", 0,
         [](LauncherWindow& w) {
           // The status is ready, so only game_starting keeps the notice from showing.
           up_to_date(w);
           w.set_notice(Notice::CacheCleared);
           w.set_game_starting(true);
         },
         QStringLiteral("Starting Vyre.exe…")},
    };
    for (const StatusCase& c : cases) {
      // The language is chosen before the window is made, and each case gets a new window so that
      // nothing it sets reaches the next.
      set_ui_language(c.language);
      LauncherWindow w;
      // Set for every case, though just the texts about launching the game use it.
      w.set_game_executable(QStringLiteral("Vyre.exe"));
      c.set(w);
      // All cases fail on this same line, so the message carries the case's name and the text it
      // got.
      QVERIFY2(w.status_text() == c.expected,
               qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), w.status_text())));
    }
  }

  void status_text_follows_later_writes() {
    LauncherWindow w;
    up_to_date(w);
    w.set_notice(Notice::CacheCleared);
    QCOMPARE(w.status_text(), QStringLiteral("Cache cleared."));
    // The notice is not reset: the download hides it, and going back to UpToDate brings it out
    // again.
    w.set_status(UiStatus::Downloading);
    QVERIFY(w.status_text().startsWith(QStringLiteral("Downloading")));
    w.set_status(UiStatus::UpToDate);
    QCOMPARE(w.status_text(), QStringLiteral("Cache cleared."));
  }

  void play_is_possible_only_when_ready_and_not_starting() {
    // Relies on the statuses being numbered from 0 without gaps and on Failed being the last; one
    // added after it would be left out of this loop and the next test's.
    for (int s = 0; s <= int(UiStatus::Failed); ++s) {
      const auto status = UiStatus(s);
      const bool ready = status == UiStatus::UpToDate || status == UiStatus::Updated;
      LauncherWindow w;
      w.set_status(status);
      QCOMPARE(w.can_play(), ready);
      // Checked in every status, though it makes a difference just for the two ready ones.
      w.set_game_starting(true);
      QCOMPARE(w.can_play(), false);
    }
  }

  void the_bar_slides_only_while_starting_or_checking_for_updates() {
    for (int s = 0; s <= int(UiStatus::Failed); ++s) {
      const auto status = UiStatus(s);
      LauncherWindow w;
      w.set_status(status);
      // The other statuses show a measured bar, Downloading and Paused included.
      QCOMPARE(w.indeterminate(),
               status == UiStatus::Starting || status == UiStatus::CheckingForUpdates);
    }
  }

  void install_message_follows_the_install_error() {
    LauncherWindow w;
    w.set_example_path(QStringLiteral("C:\\Games\\Les Vastiers"));
    // An example path alone gives no message; the error kind decides whether there is one.
    QVERIFY(w.install_message().isEmpty());
    w.set_install_error(InstallErrorKind::NotAbsolute);
    QCOMPARE(w.install_message(),
             QStringLiteral("Enter a full path, e.g. C:\\Games\\Les Vastiers."));
    // The error stays the same, so this shows that the message follows the path too. The braces
    // arrive as part of an argument and must be kept as they are, not taken for a placeholder.
    w.set_example_path(QStringLiteral("D:\\{}"));
    QCOMPARE(w.install_message(), QStringLiteral("Enter a full path, e.g. D:\\{}."));
    w.set_install_error(InstallErrorKind::PermissionDenied);
    QCOMPARE(w.install_message(),
             QStringLiteral("No permission to write to this folder. Choose another one."));
    w.set_install_error(InstallErrorKind::Failed);
    QCOMPARE(w.install_message(),
             QStringLiteral("Could not install to this folder. Choose another one."));
  }

  void the_action_button_pauses_while_downloading_and_updates_otherwise() {
    // The labels are compared in Polish, so their translation is covered as well.
    set_ui_language(1);
    LauncherWindow w;
    int pauses = 0, updates = 0;
    w.on_pause([&] { ++pauses; });
    w.on_update_game([&] { ++updates; });

    w.set_status(UiStatus::Downloading);
    QCOMPARE(w.action_label(), QStringLiteral("Pauza"));
    w.on_action_button_clicked();
    QCOMPARE(pauses, 1);
    QCOMPARE(updates, 0);

    // The status at the moment of the click decides, not the label drawn before it.
    w.set_status(UiStatus::Paused);
    w.on_action_button_clicked();
    QCOMPARE(w.action_label(), QStringLiteral("Wznów"));
    QCOMPARE(pauses, 1);
    // Resuming and retrying share one callback: the count is 1 after this click and 2 after the
    // one in the Failed state.
    QCOMPARE(updates, 1);

    w.set_status(UiStatus::Failed);
    QCOMPARE(w.action_label(), QStringLiteral("Ponów"));
    w.on_action_button_clicked();
    QCOMPARE(updates, 2);
  }

  void callbacks_hold_one_handler_and_do_nothing_without_one() {
    LauncherWindow w;
    // With no handler set, each of these calls has to return without effect.
    w.play();
    w.drag_window(1, 2);
    w.path_edited(QStringLiteral("C:\\x"));
    w.on_action_button_clicked();

    int first = 0, second = 0;
    w.on_play([&] { ++first; });
    w.on_play([&] { ++second; });
    w.play();
    // The second handler replaces the first and does not join it, so a single call reaches only
    // the newer one.
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);

    QPointF dragged;
    w.on_drag_window([&](float x, float y) { dragged = {x, y}; });
    // Both numbers are exact in a float, so widening them to the doubles of a QPointF loses
    // nothing.
    w.drag_window(12.5f, 7.0f);
    QCOMPARE(dragged, QPointF(12.5, 7.0));

    QString edited;
    w.on_path_edited([&](QString text) { edited = text; });
    w.path_edited(QStringLiteral("D:\\Games"));
    QCOMPARE(edited, QStringLiteral("D:\\Games"));
  }

  void the_title_bar_buttons_have_their_own_handlers() {
    LauncherWindow w;
    // The window changes the page by itself, with no handler set, whereas minimizing and closing
    // are left to their handlers.
    w.tools_clicked();
    QCOMPARE(w.page(), Page::Tools);
    w.minimize_clicked();
    w.close_clicked();  // nothing connected: nothing happens

    int minimized = 0, closed = 0;
    w.on_minimize([&] { ++minimized; });
    w.on_close([&] { ++closed; });
    w.minimize_clicked();
    w.close_clicked();
    QCOMPARE(minimized, 1);
    QCOMPARE(closed, 1);
  }

  void a_window_ref_upgrades_only_on_its_thread_and_while_the_window_lives() {
    // Held by pointer so that the test can destroy the window while the reference lives on.
    auto w = std::make_unique<LauncherWindow>();
    const WindowRef ref = w->as_weak();
    QCOMPARE(ref.upgrade(), w.get());
    // Starts out non-null, so that finding null afterwards proves the thread ran upgrade and was
    // refused. The join makes sure the write is done before the value is read.
    LauncherWindow* from_worker = w.get();
    std::thread([&] { from_worker = ref.upgrade(); }).join();
    QCOMPARE(from_worker, nullptr);
    w.reset();
    // Back on the right thread, so this null comes from the window's end alone; the reference does
    // not hand out a dangling pointer.
    QCOMPARE(ref.upgrade(), nullptr);
  }

  void the_theme_holds_its_values() {
    LauncherWindow w;
    const auto theme = w.theme();
    QCOMPARE(theme->brand_name, QStringLiteral("Les Vastiers"));
    QCOMPARE(theme->brand_title, QStringLiteral("LES VASTIERS"));
    QCOMPARE(theme->game_subtitle, QStringLiteral("DUSKMERE  \u00b7  2.7.1c"));
    // The fourth number is the alpha: 0x99 is 153 of 255, or 60 %. A colour given with three
    // numbers, as the accent below, is opaque.
    QCOMPARE(theme->gold_border, QColor(0xd6, 0xb5, 0x6d, 0x99));
    QCOMPARE(theme->panel_color, QColor(0x08, 0x10, 0x1a, 0xf2));
    QCOMPARE(theme->shade, QColor(0, 0, 0, 0x40));
    QCOMPARE(theme->accent, QColor(0x80, 0xd8, 0xff));
    QCOMPARE(theme->window_width, 760.0);
    QCOMPARE(theme->window_height, 475.0);
    QCOMPARE(theme->background_y, -30.0);
  }
};

// The window object is tested through its properties and callbacks without being shown, so an
// application object without a GUI is enough.
QTEST_GUILESS_MAIN(ContractTest)
#include "contract_test.moc"
