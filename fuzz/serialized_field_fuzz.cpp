// The serialized-field reader, exact and lenient, on a record with every kind of plain field. A JSON text
// is either read or refused with a format error naming the field; a record that was read writes JSON that
// the exact reader reads back to the same JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/TypeInfo.h"
#include "framework/prefs/LenientJson.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The numbers are not consecutive: Berry is the third name but has the value 5, so position and
// value cannot stand in for each other.
enum class Flavour { Vanilla = 0, Cocoa = 1, Berry = 5 };

// The defaults are not zero, so a field that a text leaves out can be told from one that was set
// to zero or to an empty string.
struct Topping {
    std::string name = "Plain";
    int32_t count = 1;
    float weight = 0.5f;
};

// The integer fields differ in width and sign, so one number can fit one field and not another:
// 300 fits priority but not table, which ends at 255.
struct Order {
    bool paid = false;
    uint8_t table = 0;
    int16_t priority = 0;
    int32_t level = 0;
    int64_t ticks = 0;
    uint32_t tokens = 0;
    double price = 0.0;
    std::optional<std::string> note;
    Flavour flavour = Flavour::Vanilla;
    std::vector<int32_t> sizes;
    std::vector<Topping> toppings;
    // Has one state more than sizes: no list at all, besides an empty list and a filled one.
    std::optional<std::vector<std::string>> tags;
    Topping main;
};

// Runs from LLVMFuzzerInitialize, before the first input. Flavour and Topping go in ahead of
// Order, whose fields use them.
void Register() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<Flavour>("Fuzz", "Flavour")
        .Value("Vanilla", Flavour::Vanilla)
        .Value("Cocoa", Flavour::Cocoa)
        .Value("Berry", Flavour::Berry);
    TypeRegistry::Register<Topping>("Fuzz", "Topping")
        .Field("name", &Topping::name)
        .Field("count", &Topping::count)
        .Field("weight", &Topping::weight);
    TypeRegistry::Register<Order>("Fuzz", "Order")
        .Field("paid", &Order::paid)
        .Field("table", &Order::table)
        .Field("priority", &Order::priority)
        .Field("level", &Order::level)
        .Field("ticks", &Order::ticks)
        .Field("tokens", &Order::tokens)
        .Field("price", &Order::price)
        .Field("note", &Order::note)
        .Field("flavour", &Order::flavour)
        .Field("sizes", &Order::sizes)
        .Field("toppings", &Order::toppings)
        .Field("tags", &Order::tags)
        .Field("main", &Order::main);
}

// What a record that was read writes must read back exactly, to the same JSON.
template <class T>
void CheckRoundTrip(const T& value) {
    const Engine::Json written = Engine::FieldCodec<T>::Write(value);
    T back{};
    // The exception has to be caught here: if it left this function, the handler in CheckReaders
    // would take it for an ordinary refusal of the input, and the failed round trip would go
    // unnoticed.
    try {
        Engine::FieldCodec<T>::Read(written, back);
    } catch (const Engine::FormatException& e) {
        Fuzz::Fail("the exact reader refuses what the writer wrote", written.dump() + ": " + e.what());
    }
    // The comparison is on the JSON, since the records define no equality of their own.
    FUZZ_CHECK(Engine::FieldCodec<T>::Write(back) == written, written.dump());
}

// The exact reader gets the parsed JSON and is skipped when there is none; the lenient reader gets
// the raw text, so it also runs on text that is not valid JSON.
template <class T>
void CheckReaders(std::string_view text, const std::optional<Engine::Json>& json) {
    if (json) {
        T value{};
        try {
            Engine::FieldCodec<T>::Read(*json, value);
            CheckRoundTrip(value);
        } catch (const Engine::FormatException&) {
        }
    }
    // A try block of its own, so that a refusal by the exact reader does not keep the lenient one
    // from running.
    try {
        CheckRoundTrip(Modules::General::LenientJson::Read<T>(text));
    } catch (const Engine::FormatException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    // Parsed once for the four calls below; stays empty when the text is not JSON.
    std::optional<Engine::Json> json;
    try {
        json = Engine::Json::parse(text);
    } catch (const Engine::Json::exception&) {
    }
    CheckReaders<Order>(text, json);
    CheckReaders<std::vector<Topping>>(text, json);
    CheckReaders<std::optional<int32_t>>(text, json);
    CheckReaders<float>(text, json);
    return 0;
}
