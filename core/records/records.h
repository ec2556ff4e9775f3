#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace launcher {

// One file listed by the update server.
struct ManifestFile {
  std::string path;  // relative, '/'-separated; passes check_manifest_path before use
  std::string hash;  // SHA-256, 64 hexadecimal digits
  std::uint64_t size = 0;

  bool operator==(const ManifestFile&) const = default;
};

// The update server's file list.
struct Manifest {
  std::string version;
  std::string generated_at_utc;  // read and kept, never used
  std::string base_url;          // empty: the folder of the manifest's address
  std::vector<ManifestFile> files;

  bool operator==(const Manifest&) const = default;
};

// The launcher's own update record: platform key ("windows-x64") to its file.
struct LauncherInfo {
  std::string version;
  std::map<std::string, ManifestFile> files;

  bool operator==(const LauncherInfo&) const = default;
};

// The last verified state of one file.
struct FileRecord {
  std::uint64_t size = 0;
  std::uint64_t modified = 0;  // last-write time, ns since 1970-01-01 UTC; 0 before
  std::string hash;

  bool operator==(const FileRecord&) const = default;
};

// The local state file. std::map<std::string> orders keys by their bytes.
struct LocalState {
  std::string manifest_version;
  std::map<std::string, FileRecord> files;

  bool operator==(const LocalState&) const = default;
};

}  // namespace launcher
