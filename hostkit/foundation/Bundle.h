#pragma once

#include <string>
#include <vector>

namespace hostkit {

// The application bundle: the game folder whose files stand for the bundle's resources. Its root is
// a setting (the shell's --bundle option); until set it is the folder kDefaultBundleFolder beside
// the program (whether or not there is one).
class Bundle {
public:
    static constexpr const char* kDefaultBundleFolder = "sample-game";

    static Bundle& main();

    // A relative root is taken against the current directory, an empty one is the default; the
    // stored root is absolute and has no trailing "/".
    void setResourcePath(const std::string& root);
    const std::string& resourcePath() const { return _root; }

    // The full path of the resource called name (no type) in directory, a folder relative to the
    // root (empty or ending in "/" or not); empty when the bundle has no such file or folder.
    std::string pathForResource(const std::string& name, const std::string& directory) const;

    // A text entry of the bundle's information file ("Info.plist" at the root, a dictionary
    // property list), such as "CFBundleIdentifier"; numbers are given as their decimal text. Empty
    // when the file or the entry is missing.
    std::string infoValue(const std::string& key) const;
    // The text elements of an array entry of the information file, such as "UIAppFonts"; empty
    // when the file or the entry is missing.
    std::vector<std::string> infoTexts(const std::string& key) const;

private:
    Bundle();
    std::string _root;
};

// The user's documents directory: the shell's --writable option, by default
// "$XDG_DATA_HOME/vexel" (or "~/.local/share/vexel"). The answer has no trailing "/"; the folder
// is created when first asked for, as the platform's documents folder always exists.
std::string documentsDirectory();
// An empty path returns to the default.
void setDocumentsDirectory(const std::string& path);

// The file manager's question: is there a file or folder at this absolute path?
bool fileExistsAtPath(const std::string& path);

} // namespace hostkit
