/*
 * Stores and restores the save document in a plain or a scrambled file, and picks this device's
 * entry from the developer permissions. A save runs from the document through DocumentText to the
 * disk, and a load runs back through ReadText and ParseDocumentText. The two local helpers turn
 * file errors into exceptions: the direct save passes them on, while loading and keeping aside
 * catch them and report through their results. Queued saves are the exception, as their outcome
 * has to be fetched later with TakeQueuedSaveOutcome.
 */
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/Utils.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/SystemInfo.h"

#include <exception>
#include <stdexcept>

namespace Grimward {

namespace {

// A file that cannot be read becomes an exception carrying the reason, so callers can handle it in
// the same catch as their other errors.
std::string ReadText(const std::filesystem::path& path) {
    std::string error;
    std::optional<std::string> text = File::ReadAllText(path, &error);
    if (!text) throw std::runtime_error(error);
    return std::move(*text);
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::string error;
    if (!File::WriteAllTextAtomic(path, text, &error)) throw std::runtime_error(error);
}

} // namespace

JSONNode GrimwardIO::LoadDevPermissionsForCurrentDevice() const {
    JSONNode permissions = JSONNode::Object();
    auto asset = Resources::Load<TextAsset>(kPermissionsAsset);
    if (!asset) {
        Debug::Log("Permissions file not found in Resources folder");
    } else {
        JSONNode parsed;
        std::string error;
        // A parse error is logged but does not end the call.
        if (!JSONNode::TryParse(asset->text, parsed, &error))
            Debug::LogError(std::string(kPermissionsAsset) + " is not valid JSON: " + error);
        const JSONNode all = parsed["permissions"];
        const std::string device =
            Application::isEditor ? kEditorDeviceKey : SystemInfo::deviceUniqueIdentifier();
        // Only an object replaces the empty default, so an entry of another kind leaves the device
        // without flags.
        if (all[device].IsObject()) permissions = all[device];
    }
    Debug::Log("Developer permissions on device: " + permissions.ToString(1));
    return permissions;
}

std::filesystem::path GrimwardIO::SaveFilePath(bool plainText) {
    return DataFolder::Path() / (plainText ? kPlainFileName : kScrambledFileName);
}

std::string GrimwardIO::DocumentText(const JSONNode& document, bool plainText) {
    std::string text = document.ToString(1);
    return plainText ? text : Utils::XOREncryptDecrypt(text);
}

// Mirrors DocumentText: plainText must have the value the content was written with, since it alone
// decides whether the content is descrambled before parsing.
JSONNode GrimwardIO::ParseDocumentText(const std::string& content, bool plainText) {
    return JSONNode::Parse(plainText ? content : Utils::XOREncryptDecrypt(content));
}

void GrimwardIO::SaveGameToPersistentDataPath(const JSONNode& document, bool plainText) const {
    FinishQueuedSaves(); // a queued older save must not land after this one
    WriteText(SaveFilePath(plainText), DocumentText(document, plainText));
}

// Unlike the direct save, this does not wait for writes queued earlier.
void GrimwardIO::QueueSaveToPersistentDataPath(const JSONNode& document, bool plainText) const {
    File::WriteAllTextAtomicInBackground(SaveFilePath(plainText), DocumentText(document, plainText));
}

std::optional<bool> GrimwardIO::TakeQueuedSaveOutcome(bool plainText, std::string* error) {
    return File::TakeBackgroundWriteOutcome(SaveFilePath(plainText), error);
}

void GrimwardIO::FinishQueuedSaves() {
    File::FinishBackgroundWrites();
}

std::optional<JSONNode> GrimwardIO::TryLoadGameFromPersistentDataPath(bool plainText) const {
    FinishQueuedSaves();
    try {
        if (plainText) {
            // A developer device that finds a scrambled save takes it over as plain text.
            try {
                // Without a "profile.bin" the read throws, the inner catch swallows that and the
                // plain file is loaded as usual. A conversion that fails part way also goes on to
                // the plain file.
                const auto binPath = SaveFilePath(false);
                JSONNode converted = ParseDocumentText(ReadText(binPath), false);
                if (converted.IsObject()) {
                    // The plain copy has to be written before the scrambled file is deleted: if
                    // the write throws, the delete is skipped and "profile.bin" remains.
                    SaveGameToPersistentDataPath(converted, true);
                    std::string error;
                    if (!File::Delete(binPath, &error)) throw std::runtime_error(error);
                    Debug::Log("Found binary profile, converted to plain text, deleted .bin");
                }
            } catch (...) {
            }
            return ParseDocumentText(ReadText(SaveFilePath(true)), true);
        }
        return ParseDocumentText(ReadText(SaveFilePath(false)), false);
    } catch (const std::exception& e) {
        // A missing file ends here just like a damaged one, so an empty result does not tell the
        // two apart; KeepUnreadableSaveAside does.
        Debug::Log(std::string("Exception on profile load attempt: ") + e.what());
        return std::nullopt;
    }
}

bool GrimwardIO::KeepUnreadableSaveAside(bool plainText, std::string* error) const {
    FinishQueuedSaves();
    const auto path = SaveFilePath(plainText);
    try {
        std::error_code ec;
        // The link itself is inspected and not its target, so a dangling link still counts as
        // something in the save's place.
        const auto status = std::filesystem::symlink_status(path, ec);
        // Tested before ec, because a missing file may set the error code as well, and that case
        // is a success with nothing to keep.
        if (status.type() == std::filesystem::file_type::not_found) return true;
        if (ec) throw std::runtime_error("Cannot inspect '" + path.string() + "': " + ec.message());
        auto badPath = path;
        // += appends to the file name, giving "profile.bin.bad"; /= would add a path component
        // instead.
        badPath += kBadSuffix;
        // The content is copied as it stands, without descrambling or parsing, and the original
        // stays where it is.
        WriteText(badPath, ReadText(path));
        Debug::LogWarning("Unreadable save kept as " + badPath.filename().string() +
                          "; a new profile replaces it");
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

void GrimwardIO::ClearSaveFiles() const {
    FinishQueuedSaves();
    // Covers the files of both modes, whichever is in use; ".bad" copies are left alone.
    for (bool plain : {false, true}) {
        const auto path = SaveFilePath(plain);
        if (File::Exists(path)) File::Delete(path);
    }
}

} // namespace Grimward
