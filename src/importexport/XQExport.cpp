/*
 * Default do-nothing lifecycle for exporters that need no setup.
 */
#include "XQExport.h"

namespace dv {

TXQExport::~TXQExport() = default;

bool TXQExport::Init(const QString&) { return true; }

void TXQExport::Done() {}

} // namespace dv
