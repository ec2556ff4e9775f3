// Renders the launcher window in a set of sample states and writes one PNG each, for looking at
// the window without running the launcher:  launcher_screens <output folder> [screen...]
// The pictures go into a subfolder named after the renderer in use ("opengl", "software", ...),
// and are taken from the windowing system after the frame was presented, so that they show what
// the player sees, multisampling resolved. With screen names, only those are written.
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "core/licenses/license_rows.h"
#include "core/licenses/license_texts.h"
#include "core/selfupdate/launcher_version.h"
#include "ui/launcher_window.h"

namespace {

using launcher::LauncherWindow;

void downloading(LauncherWindow& w) {
  w.set_status(launcher::UiStatus::Downloading);
  w.set_count_done(2);
  w.set_count_total(3);
  w.set_downloaded_size(QStringLiteral("148.2 MB"));
  w.set_total_size(QStringLiteral("311.0 MB"));
  w.set_current_file(QStringLiteral("patch-plPL-4.QRX"));
  w.set_detail_text(QStringLiteral("4.2 MB/s  \u00b7  ~40 s"));
  w.set_progress(0.48f);
}

void failed(LauncherWindow& w, launcher::UpdateErrorKind kind) {
  w.set_status(launcher::UiStatus::Failed);
  w.set_error_kind(kind);
}

const QString SAMPLE_FOLDER = QStringLiteral("C:\\Games\\Les Vastiers");

void tools(LauncherWindow& w) {
  w.set_cache_label(QStringLiteral("Cache/"));
  w.set_game_folder(SAMPLE_FOLDER);
  w.set_page(launcher::Page::Tools);
}

void tools_without_cache(LauncherWindow& w) {
  w.set_game_folder(SAMPLE_FOLDER);
  w.set_page(launcher::Page::Tools);
}

void clear_cache(LauncherWindow& w) {
  w.set_cache_label(QStringLiteral("Cache/"));
  w.set_page(launcher::Page::ClearCache);
}

void install(LauncherWindow& w) {
  w.set_example_path(SAMPLE_FOLDER);
  w.set_game_folder(SAMPLE_FOLDER);
  w.set_page(launcher::Page::Install);
}

void install_not_absolute(LauncherWindow& w) {
  install(w);
  w.set_game_folder(QStringLiteral("Games"));
  w.set_install_error(launcher::InstallErrorKind::NotAbsolute);
}

void install_permission(LauncherWindow& w) {
  install(w);
  w.set_install_error(launcher::InstallErrorKind::PermissionDenied);
}

void about(LauncherWindow& w) {
  w.set_launcher_version(
      QString::fromUtf8(launcher::LAUNCHER_VERSION.data(),
                        static_cast<qsizetype>(launcher::LAUNCHER_VERSION.size())));
  w.set_page(launcher::Page::About);
}

void licenses(LauncherWindow& w) {
  w.set_license_rows(launcher::parse_license_text(launcher::own_license_notice(),
                                                  launcher::third_party_notices()));
  w.set_page(launcher::Page::Licenses);
}

struct Screen {
  const char* name;
  std::size_t language;
  std::function<void(LauncherWindow&)> apply;
};

const char* renderer_name(QSGRendererInterface::GraphicsApi api) {
  switch (api) {
    case QSGRendererInterface::Software:
      return "software";
    case QSGRendererInterface::OpenGL:
      return "opengl";
    case QSGRendererInterface::Direct3D11:
      return "direct3d11";
    case QSGRendererInterface::Vulkan:
      return "vulkan";
    case QSGRendererInterface::Metal:
      return "metal";
    default:
      return "other";
  }
}

// Waits until the shown window has presented `frames` frames, or a few seconds have passed.
bool wait_for_frames(QQuickWindow& window, int frames) {
  QEventLoop loop;
  int swapped = 0;
  // Delivered on this thread, also when the frames are rendered on another. Each frame asks for
  // the next, which a window without animations would not render.
  QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
    if (++swapped >= frames) {
      loop.quit();
    } else {
      window.update();
    }
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  return swapped >= frames;
}

bool render(const Screen& screen, const QString& folder) {
  launcher::set_ui_language(screen.language);
  LauncherWindow launcher;
  launcher.set_game_executable(QStringLiteral("Vyre.exe"));
  if (auto ok = launcher.set_up(); !ok) {
    std::fprintf(stderr, "%s: %s\n", screen.name, qPrintable(ok.error()));
    return false;
  }
  screen.apply(launcher);
  QQuickWindow& window = *launcher.window();
  window.show();
  // Two frames: the layouts settle in the first.
  if (!wait_for_frames(window, 2)) {
    std::fprintf(stderr, "%s: the window presented no frame\n", screen.name);
    return false;
  }
  // On X11 the copy the server holds: Mesa's read-back of a multisampled window returns one
  // sample of each pixel, not the resolved picture that the player sees. Elsewhere the
  // renderer's own read-back, since a window of Direct3D's flip model cannot be copied from.
  const QImage image = QGuiApplication::platformName() == QLatin1String("xcb")
                           ? window.screen()->grabWindow(window.winId()).toImage()
                           : window.grabWindow();
  const QString renderer =
      QString::fromLatin1(renderer_name(window.rendererInterface()->graphicsApi()));
  const QString path =
      folder + QLatin1Char('/') + renderer + QLatin1Char('/') + QLatin1String(screen.name) + ".png";
  if (!QDir().mkpath(folder + QLatin1Char('/') + renderer) || !image.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Keep the pointer off the window, so that no control shows its hover state.
  QCursor::setPos(2000, 2000);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: launcher_screens <output folder> [screen...]\n");
    return 2;
  }
  const QString folder = arguments[1];
  const QStringList chosen = arguments.mid(2);

  using launcher::UiStatus;
  using launcher::UpdateErrorKind;
  const Screen screens[] = {
      {"starting", 0, [](LauncherWindow&) {}},
      {"tools", 0, tools},
      {"tools_pl", 1, tools},
      {"tools_without_cache", 0, tools_without_cache},
      {"tools_without_cache_pl", 1, tools_without_cache},
      {"clear_cache", 0, clear_cache},
      {"clear_cache_pl", 1, clear_cache},
      {"install", 0, install},
      {"install_pl", 1, install},
      {"install_not_absolute", 0, install_not_absolute},
      {"install_not_absolute_pl", 1, install_not_absolute},
      {"install_permission", 0, install_permission},
      {"install_permission_pl", 1, install_permission},
      {"about", 0, about},
      {"about_pl", 1, about},
      {"licenses", 0, licenses},
      {"licenses_pl", 1, licenses},
      {"downloading", 0, downloading},
      {"downloading_pl", 1, downloading},
      {"paused", 0,
       [](LauncherWindow& w) {
         w.set_status(UiStatus::Paused);
         w.set_downloaded_size(QStringLiteral("148.2 MB"));
         w.set_total_size(QStringLiteral("311.0 MB"));
         w.set_progress(0.48f);
       }},
      {"failed_connection", 0, [](LauncherWindow& w) { failed(w, UpdateErrorKind::Connection); }},
      {"failed_server_file", 0, [](LauncherWindow& w) { failed(w, UpdateErrorKind::ServerFile); }},
      {"failed_write", 0, [](LauncherWindow& w) { failed(w, UpdateErrorKind::WriteFailed); }},
      {"failed_file_list", 0,
       [](LauncherWindow& w) { failed(w, UpdateErrorKind::InvalidFileList); }},
      {"failed_write_pl", 1, [](LauncherWindow& w) { failed(w, UpdateErrorKind::WriteFailed); }},
      {"up_to_date", 0,
       [](LauncherWindow& w) {
         w.set_status(UiStatus::UpToDate);
         w.set_progress(1.0f);
       }},
      {"no_wine", 0,
       [](LauncherWindow& w) {
         w.set_status(UiStatus::UpToDate);
         w.set_progress(1.0f);
         w.set_launch_error(launcher::LaunchErrorKind::WineMissing);
       }},
  };
  bool ok = true;
  QStringList unknown = chosen;
  for (const Screen& screen : screens) {
    const QString name = QLatin1String(screen.name);
    if (!chosen.isEmpty() && !chosen.contains(name)) continue;
    unknown.removeAll(name);
    ok = render(screen, folder) && ok;
  }
  for (const QString& name : unknown) std::fprintf(stderr, "no screen %s\n", qPrintable(name));
  return ok && unknown.isEmpty() ? 0 : 1;
}
