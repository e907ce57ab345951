#pragma once

class QAction;
class QMenu;

namespace dv {

// The context menus of the library page, every item declared once in menu
// order. The items whose work belongs to the record transfers, the search
// page or the scripts start hidden: whoever builds that work connects the
// item and shows it. Object names are the command names.
struct TLibraryPageActions {
    // The tree on a folder or the root.
    QMenu* folderMenu = nullptr;
    QAction* folderOpen = nullptr;
    QAction* folderNewFolder = nullptr;
    QAction* folderNewLibrary = nullptr;
    QAction* folderCopy = nullptr;
    QAction* folderMove = nullptr;
    QAction* folderDelete = nullptr;
    QAction* folderRename = nullptr;
    QAction* folderMergeCopy = nullptr;          // transfers
    QAction* folderMergeCopyUnique = nullptr;    // transfers
    QAction* folderImportLibrary = nullptr;      // transfers
    QAction* folderImportLibraries = nullptr;    // transfers
    QAction* folderImportRecordFolder = nullptr; // transfers
    QAction* folderExport = nullptr;             // transfers
    QAction* folderCombine = nullptr;            // transfers
    QAction* folderCompact = nullptr;            // transfers
    QMenu* folderScripts = nullptr;              // scripts
    QAction* folderRefresh = nullptr;

    // The tree on a library.
    QMenu* libraryMenu = nullptr;
    QAction* libraryNewRecord = nullptr;         // transfers
    QAction* libraryCopy = nullptr;              // transfers
    QAction* libraryMove = nullptr;              // transfers
    QAction* libraryDelete = nullptr;            // transfers
    QAction* libraryCopyUnique = nullptr;        // transfers
    QAction* libraryImportRecords = nullptr;     // transfers
    QAction* libraryImportRecordFolder = nullptr; // transfers
    QAction* libraryExport = nullptr;            // transfers
    QAction* libraryExportOld = nullptr;         // transfers
    QMenu* libraryImportFormat = nullptr;        // import and export
    QAction* libraryCombine = nullptr;           // transfers
    QAction* libraryCompact = nullptr;           // transfers
    QMenu* libraryScripts = nullptr;             // scripts
    QAction* libraryProperties = nullptr;

    // The record list of a library.
    QMenu* recordMenu = nullptr;
    QAction* recordOpen = nullptr;
    QAction* recordOpenNew = nullptr;
    QAction* recordCombine = nullptr;            // transfers
    QAction* recordSaveOrder = nullptr;          // transfers
    QAction* recordCopy = nullptr;               // transfers
    QAction* recordMove = nullptr;               // transfers
    QAction* recordDelete = nullptr;             // transfers
    QAction* recordImport = nullptr;             // transfers
    QAction* recordImportFolder = nullptr;       // transfers
    QMenu* recordExport = nullptr;               // transfers: one item per writable format
    QMenu* recordExportClipboard = nullptr;      // import and export: one item per text export
    QAction* recordSearchSimilar = nullptr;      // search page
    QMenu* recordScripts = nullptr;              // scripts
    QAction* recordSelectAll = nullptr;
    QAction* recordInvert = nullptr;
    QAction* recordProperties = nullptr;         // transfers

    // The library list of a folder.
    QMenu* listMenu = nullptr;
    QAction* listCopy = nullptr;
    QAction* listMove = nullptr;
    QAction* listDelete = nullptr;
    QAction* listMergeCopy = nullptr;            // transfers
    QAction* listMergeCopyUnique = nullptr;      // transfers

    // The resource list.
    QMenu* resourceMenu = nullptr;
    QAction* resourceImport = nullptr;           // transfers
    QAction* resourceExport = nullptr;           // transfers
    QAction* resourceDelete = nullptr;           // transfers
    QAction* resourceSelectAll = nullptr;
    QAction* resourceInvert = nullptr;
};

} // namespace dv
