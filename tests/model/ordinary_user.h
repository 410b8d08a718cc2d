#pragma once
// Tests of what an ordinary user may do. The superuser may write anything, so run as root
// such a test drops to another user with setpriv: a program is run through it, and the
// part of a test that needs the user runs in a new run of this test binary (selected by
// the test's own name) that setpriv starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "export_support.h"

namespace tessarin::testing {

struct Identity {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;  // besides gid
};

inline std::string SetprivProgram() {
  for (const char* candidate : {"/usr/bin/setpriv", "/bin/setpriv"})
    if (::access(candidate, X_OK) == 0) return candidate;
  return {};
}

// argv as `who` (unchanged when that is who runs the test); the exit status, or -1.
inline int RunAs(const Identity& who, std::vector<std::string> argv, const std::string& out = "/dev/null",
                 const std::string& err = "/dev/null") {
  if (::geteuid() != who.uid) {
    std::string groups;
    for (gid_t g : who.groups) groups += (groups.empty() ? "" : ",") + std::to_string(g);
    std::vector<std::string> prefix = {SetprivProgram(), "--reuid=" + std::to_string(who.uid),
                                       "--regid=" + std::to_string(who.gid),
                                       groups.empty() ? "--clear-groups" : "--groups=" + groups, "--"};
    argv.insert(argv.begin(), prefix.begin(), prefix.end());
  }
  return RunProgram(argv, out, err);
}

inline std::string ThisTestProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// Why this machine cannot run `program` (this test binary by default) as `who`; empty when
// it can. A clone in a folder closed to others cannot be run by another user.
inline std::string CannotActAs(const Identity& who, const std::string& program = ThisTestProgram()) {
  if (::geteuid() == who.uid) return {};
  if (::geteuid() != 0) return "acting as user " + std::to_string(who.uid) + " needs the superuser";
  if (SetprivProgram().empty()) return "setpriv (util-linux) is not installed";
  if (RunAs(who, {"test", "-x", program}) != 0)
    return "user " + std::to_string(who.uid) + " cannot run " + program + " (a folder on its way is closed to others)";
  return {};
}

constexpr const char* kUsersPartVariable = "TESSARIN_TEST_USERS_PART";

// True in the run that is the user's part of the current test. Values given to
// RunUsersPart are read back with UsersPartValue.
inline bool InUsersPart() { return std::getenv(kUsersPartVariable) != nullptr; }
inline std::string UsersPartValue(const std::string& name) {
  const char* value = std::getenv(("TESSARIN_TEST_" + name).c_str());
  return value ? value : "";
}

// Runs the current test again as `who`, where InUsersPart() is true. Gives whether that
// run passed; its output goes to `log`.
inline bool RunUsersPart(const Identity& who, const std::map<std::string, std::string>& values,
                         std::string& log) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = ThisTestProgram();
  ::setenv(kUsersPartVariable, "1", 1);
  for (const auto& [name, value] : values) ::setenv(("TESSARIN_TEST_" + name).c_str(), value.c_str(), 1);
  char logName[] = "/tmp/tessarin-users-part-XXXXXX";
  ::close(::mkstemp(logName));
  const int status = RunAs(who, {self, std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
                           logName, logName);
  ::unsetenv(kUsersPartVariable);
  for (const auto& entry : values) ::unsetenv(("TESSARIN_TEST_" + entry.first).c_str());
  log = ReadText(logName);
  ::unlink(logName);
  // A filter that selected nothing passes too; the part must have run.
  return status == 0 && log.find("[  PASSED  ] 1 test.") != std::string::npos;
}

// A folder the user's part can reach: the test's folder opened to everyone, and in it a
// folder of the given owner, group and mode.
inline std::string FolderFor(const TempDir& dir, const std::string& name, uid_t uid, gid_t gid, mode_t mode) {
  ::chmod(dir.path().c_str(), 0755);
  const std::string folder = dir.file(name);
  ::mkdir(folder.c_str(), 0700);
  if (::chown(folder.c_str(), uid, gid) != 0 && ::geteuid() == 0) ADD_FAILURE() << "chown " << folder;
  ::chmod(folder.c_str(), mode);
  return folder;
}

}  // namespace tessarin::testing
