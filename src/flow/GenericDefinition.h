#pragma once
// GenericDefinition: the base of the definitions that catalogue assets list. No fields; it
// cannot be made on its own, only as the base of a concrete definition.

class GenericDefinition {
 protected:
  GenericDefinition() = default;
  ~GenericDefinition() = default;
  GenericDefinition(const GenericDefinition&) = default;
  GenericDefinition& operator=(const GenericDefinition&) = default;

 public:
  template <class F>
  static void JsonFields(F&) {}
};
