#pragma once

#include <QString>

namespace dv {

// What the resource preview shows for a resource of a library: a page of
// its own (pictures, sounds, videos and Flash files, which need a frame
// around them), or nothing, when the view goes to the resource's address
// itself (texts, pages, documents, which the resource server delivers).
struct TResourcePreview {
    bool generated = false;
    QString html; // the generated page, at most 65536 characters
    QString address; // resource base + name, encoded
};

// `notice` is the interface's text for kinds a page cannot play, ending in
// the start of the link to the file: " 文件不支持预览,<a href=" in the simplified
// interface; `linkText` the link's text ("点击打开播放器查看").
TResourcePreview ResourcePreviewOf(const QString& name, const QString& resourceBase, const QString& notice,
                                   const QString& linkText);

} // namespace dv
