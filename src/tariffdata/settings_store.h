#pragma once
// The program's settings under the application name "TQ2002": the user's choices in a per-user
// INI file, and the carrier's configured values (floors, default discounts, the guarantee factor,
// version, offshore prices, default density) in the installation's own INI file, which the
// program only reads. Section and key names match without regard to letter case, and a "\" in a
// section name nests like "/", so "HI\Wharfage" and "HI\wharfage" are one section.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/bounded_read.h"
#include "tariffdata/folder_lock.h"
#include "tariffdata/settings_keys.h"

class QSettings;

namespace quotiva {

enum SettingsStoreError : int {
    // A save of the user's settings stored nothing: the settings file could not be written, or
    // another copy of the program held its turn at saving for longer than a save takes (a copy
    // stopped half-way through its save). The description names the file; the settings keep
    // their earlier values, so the save can be made again.
    kErrSettingsNotSaved = 20113,
};

// How long a save waits for another copy's turn at saving the same file. A save takes a few
// milliseconds, or a second or two on a busy disk; a copy that holds the turn longer is stopped
// (Ctrl-Z) or hung, and waiting for it would freeze the window that saves, or the program's end.
constexpr std::chrono::milliseconds kSaveTurnWait{5000};

class SettingsStore {
public:
    // The user's file holds a score of short keys; one far larger is no settings file of ours,
    // and reading it whole would hold up the start.
    static constexpr std::size_t kMaxUserFileBytes = 64 * 1024;
    // So does the carrier's, with its four score keys.
    static constexpr std::size_t kMaxCarrierFileBytes = 64 * 1024;

    // userFile: the user's INI file (created on the first save). carrierFile: the installation's
    // INI file; a missing file simply yields the defaults. A user's file that is there but is no
    // regular file of at most kMaxUserFileBytes (a FIFO, which would block the read for ever, a
    // folder, a device) is neither read nor written: UserFileProblem() says what is wrong. A
    // carrier's file that is no regular file of at most kMaxCarrierFileBytes is not read either:
    // CarrierFileProblem() says why.
    SettingsStore(const std::string& userFile, const std::string& carrierFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The per-user INI file of "TQ2002" in the user's configuration folder, found without
    // opening it.
    static std::string DefaultUserFile();
    // The carrier's settings file under an installation folder.
    static std::string CarrierFile(const std::string& installDir);

    // The carrier's settings file this store reads.
    std::string CarrierFileName() const { return carrierFile_; }
    // Why the carrier's file was not read (missing, no regular file, too large, unreadable);
    // FileProblem::None when it was.
    FileProblem CarrierFileProblem() const { return carrierFileProblem_; }
    // The user's settings file this store reads and writes.
    const std::string& UserFileName() const { return userFile_; }
    // Why the user's file cannot be used ("The file '...' is not a regular file."), "" when it
    // can (a missing file can: it is made on the first save).
    const std::string& UserFileProblem() const { return userFileProblem_; }

    // Whether a setting is one of the carrier's configured values, which come only from the
    // installation's file and are never written.
    static bool IsCarrierKey(const std::string& section, const std::string& key);

    // The stored text, or `def` when the key is missing.
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& def) const;
    std::string Get(const SettingKey& k) const { return GetSetting(k.section, k.key, k.def); }
    // The leading number of the stored text (0 when there is none).
    double GetNumber(const SettingKey& k) const;
    // Stores a user setting at once. Raises std::logic_error for a carrier key and DataError
    // kErrSettingsNotSaved, naming the file, when nothing could be stored.
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value);
    void Save(const SettingKey& k, const std::string& value) { SaveSetting(k.section, k.key, value); }
    // Stores several user settings with one write of the file: all of them, or none (DataError
    // kErrSettingsNotSaved naming the file), the settings keeping their earlier values so that
    // the same save can be made again. Saves of one file by several copies of the program take
    // turns (SettingsSaveTurn); a save waits for another copy's turn at most turnWait. Within
    // its turn a save removes what killed saves left in the folder (see ClearKilledSaves).
    void SaveAll(const std::vector<std::pair<SettingKey, std::string>>& values);

    // How long a save waits for another copy's turn (tests shorten it).
    std::chrono::milliseconds turnWait = kSaveTurnWait;
    // Tests: called when a save finds another copy holding the turn, before it waits for it.
    std::function<void()> waitingForTurnHook;

  private:
    struct Source {
        std::unique_ptr<QSettings> settings;
        std::map<std::string, std::string> keys;  // lower-case path -> stored key
        void reindex();
    };
    static std::string lowerPath(const std::string& section, const std::string& key);
    // IsCarrierKey for a path made by lowerPath.
    static bool IsCarrierPath(const std::string& path);
    static std::string readFrom(const Source& s, const std::string& path, const std::string& def);
    // Writes the values under their stored keys within a turn at saving; raises DataError
    // kErrSettingsNotSaved when nothing was written.
    void writeUserFile(const std::vector<std::pair<SettingKey, std::string>>& values);

    Source user_;
    Source carrier_;
    std::string userFile_;
    std::string userFileProblem_;
    std::string carrierFile_;
    FileProblem carrierFileProblem_ = FileProblem::None;
};

// One turn at saving a user's settings file. Copies of the program that save the same file at
// the same time take turns, each holding a lock of the file's folder from before it looks at the
// settings file's own lock file until its write has ended: an flock, which the kernel drops the
// moment its holder ends, however it ends, so a copy killed while saving never holds up the next
// one. Within a turn, a lock file or a half-written file that Qt's writer left is known to be
// left by a copy that died (none of ours is writing), whatever its process number now names.
class SettingsSaveTurn {
  public:
    // Waits for the turn, at most `limit`; `waiting` (when set) is called first if another copy
    // holds it. A folder that cannot be made or opened gives no turn either.
    SettingsSaveTurn(const std::string& userFile, std::chrono::milliseconds limit,
                     const std::function<void()>& waiting = {});
    SettingsSaveTurn(const SettingsSaveTurn&) = delete;
    SettingsSaveTurn& operator=(const SettingsSaveTurn&) = delete;

    // Whether the turn is this save's.
    bool held() const { return problem_.empty(); }
    // Why it is not: "" when it is.
    const std::string& problem() const { return problem_; }

  private:
    std::optional<FolderLock> lock_;
    std::string problem_;
};

// Qt's writer names its file "<file>.XXXXXX" (six letters) while it writes, and renames it over
// the file when it is done: one still there was left by a save killed half-way. A user may keep
// a file of the same form beside the settings (a "TQ2002.ini.backup"), so a save first writes
// down which such files are there (MarkSaveUnderWay) and strikes the list out when it ends
// (EndSaveUnderWay); ClearKilledSaves then removes only what a save killed under way added.
// Call each only within a turn at saving. ClearKilledSaves returns how many files it removed.
void MarkSaveUnderWay(const std::string& userFile);
void EndSaveUnderWay(const std::string& userFile);
int ClearKilledSaves(const std::string& userFile);

}  // namespace quotiva
