#pragma once
// DebugPageData: a snapshot of the values of one debug page, one record per registered item of
// each kind, in registration order. Nothing in it names the page or an item: records are
// matched back to items by position.
//
// Its lists are the table of item kinds' (DebugItemKinds.h), one per kind, each named as its key
// in the debug settings document and declared in the table's order, which is the document's
// key order: debugToggleGroupData, reziDozivCamerasData, debugInputData, debugIntInputData,
// debugLabelInputData, debugColorData, debugBoolData.
//
// A list that is absent (a fresh record, or a document without that key or with null for it)
// is nullopt; applying a snapshot fails when it reaches an absent list. ReziDozivPage's
// GetPageData always fills all seven, an empty list for a kind the page has none of.

#include "debugmenu/DebugItemKinds.h"

template <class... Kinds>
struct DebugPageRecords : Kinds::Records... {
  template <class Fields>
  static void JsonFields(Fields& f) {
    (f(Kinds::DOCUMENT_KEY, Kinds::RECORDS), ...);
  }
};

struct DebugPageData : DebugItemKinds::Apply<DebugPageRecords> {
  // The list of Kind's records.
  template <class Kind>
  auto& RecordsOf() {
    return this->*Kind::RECORDS;
  }
  template <class Kind>
  const auto& RecordsOf() const {
    return this->*Kind::RECORDS;
  }
};
