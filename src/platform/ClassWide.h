#pragma once
// Class-wide fields: static members of script classes (the chosen avatar, a fail counter) that
// keep their value across scene loads and return to their start value at program start, which
// is when an Engine is created.
//
// Each field is defined once, with its start value, by this macro in the .cpp file that
// defines its class's operations:
//
//     VELQUORA_CLASS_WIDE(int, GameManager::failCounter, 1);
//
// It defines the static member with that value and registers its reset beside it. Keeping the
// registration in the same file as the field's definition means the linker keeps it whenever
// the field is used, even from a static library.

namespace velquora {

// Registers `reset` to run at every program start. Created only by VELQUORA_CLASS_WIDE.
class ClassWideReset {
public:
    explicit ClassWideReset(void (*reset)());
};

// Sets every registered class-wide field back to its start value, in registration order.
void resetClassWideFields();

}  // namespace velquora

#define VELQUORA_CLASS_WIDE_JOIN_(a, b) a##b
#define VELQUORA_CLASS_WIDE_JOIN(a, b) VELQUORA_CLASS_WIDE_JOIN_(a, b)

// Defines the static member `field` of type `Type` with the start value given by the rest of the
// arguments, and registers its reset to that value.
#define VELQUORA_CLASS_WIDE(Type, field, ...)                                        \
    Type field{__VA_ARGS__};                                                         \
    static const ::velquora::ClassWideReset VELQUORA_CLASS_WIDE_JOIN(classWideReset, \
                                                                     __LINE__)([] { field = Type{__VA_ARGS__}; })
