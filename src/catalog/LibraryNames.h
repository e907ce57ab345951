#pragma once

#include <QString>

namespace dv {

// A folder name typed by the user, as the new-folder and rename commands
// take it: "\", "/" and ":" become "-", "*" and "?" go, a double quote
// becomes "'", "<" and ">" become "{" and "}".
QString CleanFolderName(const QString& name);

// A name that cannot be one entry inside a folder ("." or "..", or one
// holding a separator or a NUL): taking it would leave the folder or name
// the folder itself.
bool LeavesFolder(const QString& name);

// A library file name typed in the library property dialog: "\", "/", ":",
// "*", "?", "<" and ">" go, a double quote becomes "'".
QString CleanLibraryFileName(const QString& name);

// What the library property dialog finds wrong with its input.
enum class TLibraryNameCheck {
    Ok,
    NoName,     // "请输入棋库名."
    NoFileName, // "请输入文件名."
    BadFormat,  // "文件名格式不正确." (a name starting with ".")
    Exists,     // "同名文件已存在,请修改."
};

// Checks the library's name and file name for `folder`; `fileName` comes
// back cleaned, with ".DVL" appended unless it ends in ".dvl" in any case.
// `originalFileName` is the name the dialog started with (properties mode):
// keeping it, in any letter case, is no clash.
TLibraryNameCheck CheckLibraryNames(const QString& name, QString& fileName, const QString& folder,
                                    const QString& originalFileName);

} // namespace dv
