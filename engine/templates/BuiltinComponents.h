#pragma once
// The engine's own component types and their template fields; the registry calls this
// once, on first use.
namespace eng {
void RegisterBuiltinComponents();
}
