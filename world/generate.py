#!/usr/bin/env python3
"""Writes the entity world's C++ API from the component declarations.

Reads world/contexts/shared.toml and world/<context>/components.toml, numbers the components of
each context, derives listener holders, event systems, cleanup systems and features, and writes
headers and sources under the output folder. It fails (exit status 1, one line per problem) on a
duplicate name, an unknown type word, an inconsistent cleanup order or a component count that
differs from the totals the rest of the game relies on.

    generate.py --source-dir world --out-dir build/generated/world [--check]

--check validates and writes nothing.
"""

from __future__ import annotations

import argparse
import re
import sys
import tomllib
from dataclasses import dataclass, field
from pathlib import Path

# Context order of the root; also the order in which contexts are made.
CONTEXTS = ["Config", "Effect", "Game", "Input", "Meta", "Quest"]

# (total, data, flags, listener holders) per context. Component indices are an external format
# (saved rows, configuration files), so a declaration that changes a count is refused.
EXPECTED_COUNTS = {
    "Game": (62, 33, 18, 11),
    "Input": (5, 2, 3, 0),
    "Effect": (0, 0, 0, 0),
    "Meta": (69, 24, 13, 32),
    "Config": (27, 25, 2, 0),
    "Quest": (20, 9, 5, 6),
}

NAME_RE = re.compile(r"^[A-Za-z]+$")
FIELD_RE = re.compile(r"^\s*([A-Za-z_][A-Za-z0-9_]*)\s*:\s*(.+?)\s*((?:@\w+\s*)*)$")


class DeclarationError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Types


@dataclass
class Type:
    """A parsed type word: kind is one of the scalar words, 'list', 'map', 'record', 'object',
    'entity', 'enum', 'nested'."""

    kind: str
    args: list["Type"] = field(default_factory=list)
    name: str = ""  # record / object / entity / enum / nested class name

    def is_handle(self) -> bool:
        return self.kind in ("list", "map", "record")


SCALARS = {
    "int32": "std::int32_t",
    "float32": "float",
    "float64": "double",
    "bool": "bool",
    "text": "std::string",
    "datetime": "Platform::DateTime",
    "datetime?": "std::optional<Platform::DateTime>",
    "float2": "Platform::float2",
    "float3": "Platform::float3",
    "int2": "Platform::int2",
    "int3": "Platform::int3",
    "box": "Bounds",
    "ease": "Easing::EaseType",
    "MinMax": "MinMax",
    "function": "std::shared_ptr<Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction>",
    "cron": "std::shared_ptr<Platform::Cron::CronExpression>",
}

# Default member initialisers, so a new instance has zero, false or empty values.
SCALAR_DEFAULTS = {
    "int32": "0",
    "float32": "0.0f",
    "float64": "0.0",
    "bool": "false",
    "ease": "Easing::EaseType::Lerp",
}


def split_args(text: str) -> list[str]:
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def parse_type(text: str, nested_names: set[str]) -> Type:
    text = text.strip()
    m = re.fullmatch(r"(\w+)<(.+)>", text)
    if m:
        head, inner = m.group(1), m.group(2)
        args = split_args(inner)
        if head == "list":
            if len(args) != 1:
                raise DeclarationError(f"list takes one type: {text}")
            return Type("list", [parse_type(args[0], nested_names)])
        if head == "map":
            if len(args) != 2:
                raise DeclarationError(f"map takes two types: {text}")
            return Type("map", [parse_type(args[0], nested_names), parse_type(args[1], nested_names)])
        if head in ("record", "object", "entity", "enum"):
            if len(args) != 1 or not re.fullmatch(r"[A-Za-z_][\w:]*", args[0]):
                raise DeclarationError(f"{head} takes one class name: {text}")
            return Type(head, name=args[0])
        raise DeclarationError(f"unknown type word '{head}' in '{text}'")
    if text in SCALARS:
        return Type(text)
    if text in nested_names:
        return Type("nested", name=text)
    raise DeclarationError(f"unknown type '{text}'")


def cpp_type(t: Type) -> str:
    if t.kind == "list":
        return f"std::shared_ptr<std::vector<{cpp_type(t.args[0])}>>"
    if t.kind == "map":
        return f"std::shared_ptr<Platform::OrderedMap<{cpp_type(t.args[0])}, {cpp_type(t.args[1])}>>"
    if t.kind == "record":
        return f"std::shared_ptr<{t.name}>"
    if t.kind in ("object", "entity"):
        return f"{t.name}*"
    if t.kind in ("enum", "nested"):
        return t.name
    return SCALARS[t.kind]


def cpp_default(t: Type) -> str:
    if t.kind in ("object", "entity"):
        return " = nullptr"
    if t.kind in SCALAR_DEFAULTS:
        return " = " + SCALAR_DEFAULTS[t.kind]
    if t.kind == "enum":
        return "{}"
    return "{}"


def walk_types(t: Type):
    yield t
    for a in t.args:
        yield from walk_types(a)


# ---------------------------------------------------------------------------------------------
# Model


@dataclass
class Field:
    name: str
    type: Type
    private: bool = False  # read from JSON by its key, not part of the accessors
    derived: bool = False  # filled by the after-read hook, not read from JSON

    @property
    def in_accessors(self) -> bool:
        return not self.private

    @property
    def in_json(self) -> bool:
        return not self.derived


@dataclass
class Nested:
    name: str
    fields: list[Field]


@dataclass
class EventDecl:
    component: "Component"
    target: str  # Self / Any
    type: str  # added / removed
    priority: int

    @property
    def name(self) -> str:
        return ("Any" if self.target == "Any" else "") + self.component.name + (
            "Removed" if self.type == "removed" else "")

    @property
    def holder(self) -> str:
        return self.name + "Listener"

    @property
    def interface(self) -> str:
        return "I" + self.name + "Listener"

    @property
    def method(self) -> str:
        return "On" + self.name

    @property
    def system(self) -> str:
        return self.name + "EventSystem"

    @property
    def passes_fields(self) -> bool:
        return self.type == "added" and self.component.kind == "data"


@dataclass
class Component:
    name: str
    kind: str  # data / flag / holder
    class_name: str
    fields: list[Field] = field(default_factory=list)
    nested: list[Nested] = field(default_factory=list)
    unique: bool = False
    events: list[EventDecl] = field(default_factory=list)
    cleanup: str | None = None
    interface: str | None = None
    text_form: str | None = None
    shared: bool = False
    event: EventDecl | None = None  # for a listener holder: the event it serves
    index: int = -1
    source: str = ""

    @property
    def lower_name(self) -> str:
        return self.name[0].lower() + self.name[1:]

    @property
    def accessor_fields(self) -> list[Field]:
        return [f for f in self.fields if f.in_accessors]


@dataclass
class ContextDecl:
    name: str
    components: list[Component]
    cleanup_order: list[str]
    source: str

    @property
    def events(self) -> list[EventDecl]:
        evs = [e for c in self.components for e in c.events]
        return sorted(evs, key=lambda e: (e.priority, e.component.name.lower(),
                                          0 if e.target == "Self" else 1, 0 if e.type == "added" else 1))

    def component(self, name: str) -> Component:
        for c in self.components:
            if c.name == name:
                return c
        raise KeyError(name)

    @property
    def cleanups(self) -> list[Component]:
        return [self.component(n) for n in self.cleanup_order]


def parse_fields(raw, where: str, nested_names: set[str]) -> list[Field]:
    out = []
    for item in raw or []:
        if not isinstance(item, str):
            raise DeclarationError(f"{where}: a field is written as \"name: type [@private|@derived]\"")
        m = FIELD_RE.match(item)
        if not m:
            raise DeclarationError(f"{where}: cannot read field '{item}'")
        name, type_text, flags = m.group(1), m.group(2), m.group(3).split()
        for fl in flags:
            if fl not in ("@private", "@derived"):
                raise DeclarationError(f"{where}: unknown field mark '{fl}' on '{name}'")
        try:
            t = parse_type(type_text, nested_names)
        except DeclarationError as e:
            raise DeclarationError(f"{where}: field '{name}': {e}") from None
        out.append(Field(name, t, "@private" in flags, "@derived" in flags))
    names = [f.name for f in out]
    for n in names:
        if names.count(n) > 1:
            raise DeclarationError(f"{where}: field '{n}' is declared twice")
    return out


KNOWN_KEYS = {"name", "class", "kind", "fields", "nested", "unique", "events", "cleanup", "interface",
              "text_form", "contexts"}


def parse_component(raw: dict, source: str, shared: bool) -> Component:
    name = raw.get("name")
    if not isinstance(name, str) or not NAME_RE.match(name):
        raise DeclarationError(f"{source}: component name {name!r} must be letters only")
    where = f"{source}: {name}"
    for k in raw:
        if k not in KNOWN_KEYS:
            raise DeclarationError(f"{where}: unknown key '{k}'")
    kind = raw.get("kind", "data")
    if kind not in ("data", "flag"):
        raise DeclarationError(f"{where}: kind must be \"data\" or \"flag\" (holders are derived from events)")
    class_name = raw.get("class", name + "Component")
    nested = []
    nested_names = set()
    for n in raw.get("nested", []):
        nested_names.add(n["name"])
        nested_names.add(f"{class_name}::{n['name']}")
    for n in raw.get("nested", []):
        nested.append(Nested(n["name"], parse_fields(n.get("fields"), f"{where}::{n['name']}", nested_names)))
    fields_ = parse_fields(raw.get("fields"), where, nested_names)
    if kind == "flag" and fields_:
        raise DeclarationError(f"{where}: a flag has no fields")
    if kind == "data" and not fields_:
        raise DeclarationError(f"{where}: a data component needs fields (or kind = \"flag\")")
    comp = Component(name=name, kind=kind, class_name=class_name, fields=fields_, nested=nested,
                     unique=bool(raw.get("unique", False)), cleanup=raw.get("cleanup"),
                     interface=raw.get("interface"), text_form=raw.get("text_form"), shared=shared,
                     source=source)
    if comp.cleanup not in (None, "remove", "destroy"):
        raise DeclarationError(f"{where}: cleanup must be \"remove\" or \"destroy\"")
    for ev in raw.get("events", []):
        target, typ, prio = ev.get("target"), ev.get("type"), ev.get("priority", 0)
        if target not in ("Self", "Any") or typ not in ("added", "removed") or not isinstance(prio, int):
            raise DeclarationError(f"{where}: event needs target Self|Any, type added|removed, integer priority")
        comp.events.append(EventDecl(comp, target, typ, prio))
    return comp


def holder_for(ev: EventDecl) -> Component:
    t = Type("list", [Type("object", name=ev.interface)])
    h = Component(name=ev.holder, kind="holder", class_name=ev.holder + "Component",
                  fields=[Field("value", t)], source=ev.component.source)
    h.event = ev
    return h


def load(source_dir: Path) -> list[ContextDecl]:
    errors: list[str] = []
    shared_path = source_dir / "contexts" / "shared.toml"
    shared_by_ctx: dict[str, list[Component]] = {c: [] for c in CONTEXTS}
    shared_names: set[str] = set()
    try:
        raw = tomllib.loads(shared_path.read_text(encoding="utf-8"))
        for rc in raw.get("component", []):
            comp_ctxs = rc.get("contexts", [])
            rc2 = {k: v for k, v in rc.items() if k != "contexts"}
            for ctx in comp_ctxs:
                if ctx not in CONTEXTS:
                    raise DeclarationError(f"{shared_path}: {rc.get('name')}: unknown context '{ctx}'")
                shared_by_ctx[ctx].append(parse_component(rc2, str(shared_path), True))
            if rc.get("name") in shared_names:
                raise DeclarationError(f"{shared_path}: component '{rc.get('name')}' is declared twice")
            shared_names.add(rc.get("name"))
    except (OSError, tomllib.TOMLDecodeError, DeclarationError) as e:
        errors.append(str(e) if isinstance(e, DeclarationError) else f"{shared_path}: {e}")

    contexts: list[ContextDecl] = []
    owner_of_class: dict[str, str] = {}
    for ctx in CONTEXTS:
        path = source_dir / ctx.lower() / "components.toml"
        try:
            raw = tomllib.loads(path.read_text(encoding="utf-8"))
        except (OSError, tomllib.TOMLDecodeError) as e:
            errors.append(f"{path}: {e}")
            continue
        try:
            if raw.get("context") != ctx:
                raise DeclarationError(f"{path}: context must be \"{ctx}\"")
            comps = list(shared_by_ctx[ctx])
            for rc in raw.get("component", []):
                if rc.get("name") in shared_names:
                    raise DeclarationError(f"{path}: '{rc.get('name')}' is a shared component; declare it once "
                                           f"in {shared_path}")
                comps.append(parse_component(rc, str(path), False))
            for c in list(comps):
                for ev in c.events:
                    comps.append(holder_for(ev))
            decl = ContextDecl(ctx, comps, list(raw.get("cleanup_order", [])), str(path))
            validate(decl, owner_of_class)
            contexts.append(decl)
        except DeclarationError as e:
            errors.append(str(e))
    if errors:
        raise DeclarationError("\n".join(errors))
    return contexts


def validate(ctx: ContextDecl, owner_of_class: dict[str, str]) -> None:
    problems = []
    seen: dict[str, Component] = {}
    for c in ctx.components:
        key = c.name.lower()
        if key in seen:
            problems.append(f"{ctx.source}: component name '{c.name}' repeats in {ctx.name}"
                            + (f" (also '{seen[key].name}')" if seen[key].name != c.name else ""))
        seen[key] = c
        if not c.shared:
            other = owner_of_class.get(c.class_name)
            if other and other != ctx.name:
                problems.append(f"{ctx.source}: class '{c.class_name}' is declared in {other} too; "
                                f"declare it once as a shared component")
            owner_of_class[c.class_name] = ctx.name
    total, data, flags, holders = EXPECTED_COUNTS[ctx.name]
    got = (len(ctx.components), sum(c.kind == "data" for c in ctx.components),
           sum(c.kind == "flag" for c in ctx.components), sum(c.kind == "holder" for c in ctx.components))
    if got != (total, data, flags, holders):
        problems.append(f"{ctx.source}: {ctx.name} declares {got[0]} components ({got[1]} data, {got[2]} flags, "
                        f"{got[3]} listener holders); expected {total} ({data} data, {flags} flags, {holders} "
                        f"listener holders)")
    with_cleanup = {c.name for c in ctx.components if c.cleanup}
    listed = ctx.cleanup_order
    if len(set(listed)) != len(listed):
        problems.append(f"{ctx.source}: cleanup_order names a component twice")
    if set(listed) != with_cleanup:
        missing = sorted(with_cleanup - set(listed))
        extra = sorted(set(listed) - with_cleanup)
        problems.append(f"{ctx.source}: cleanup_order must list exactly the components with a cleanup"
                        + (f"; missing {missing}" if missing else "") + (f"; without cleanup {extra}" if extra else ""))
    if problems:
        raise DeclarationError("\n".join(problems))
    # Component index rule: case-insensitive order of the full class names.
    ctx.components.sort(key=lambda c: c.class_name.lower())
    for i, c in enumerate(ctx.components):
        c.index = i


# ---------------------------------------------------------------------------------------------
# Entry


def main(argv: list[str]) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source-dir", type=Path, required=True)
    ap.add_argument("--out-dir", type=Path)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--list", action="store_true", help="print the component tables")
    ap.add_argument("--print-outputs", action="store_true",
                    help="print the files that would be written, ';'-separated, and nothing else")
    args = ap.parse_args(argv)
    try:
        contexts = load(args.source_dir)
    except DeclarationError as e:
        for line in str(e).splitlines():
            print(f"generate.py: error: {line}", file=sys.stderr)
        return 1
    if args.list:
        for ctx in contexts:
            print(f"{ctx.name} ({len(ctx.components)})")
            for c in ctx.components:
                print(f"  {c.index:2} {c.name} [{c.kind}]")
            for e in ctx.events:
                print(f"  event {e.system}")
    if args.print_outputs:
        if not args.out_dir:
            print("generate.py: error: --print-outputs needs --out-dir", file=sys.stderr)
            return 1
        print(";".join(str(args.out_dir.parent / rel) for rel in outputs(contexts)), end="")
        return 0
    if args.check:
        return 0
    if not args.out_dir:
        print("generate.py: error: --out-dir is required unless --check", file=sys.stderr)
        return 1
    write_all(contexts, args.out_dir)
    return 0



# ---------------------------------------------------------------------------------------------
# Emission helpers

HEADER_NOTE = "// Generated by world/generate.py from the component declarations; do not edit.\n"

RECORD_HEADERS = {
    "StatsData": "world/meta/StatsData.h",
    "PlayerMetricsData": "world/meta/PlayerMetricsData.h",
    "TimerData": "world/game/TimerData.h",
    "TimerSkipData": "world/game/TimerSkipData.h",
}


def type_includes(t: Type) -> set[str]:
    inc: set[str] = set()
    for s in walk_types(t):
        k = s.kind
        if k in ("datetime", "datetime?"):
            inc.add("platform/core/DateTime.h")
            if k == "datetime?":
                inc.add("<optional>")
        elif k in ("float2", "float3", "int2", "int3"):
            inc.add("platform/core/Math.h")
        elif k == "box":
            inc.add("world/game/Bounds.h")
        elif k == "ease":
            inc.add("platform/tween/EaseType.h")
        elif k == "MinMax":
            inc.add("world/game/MinMax.h")
        elif k == "text":
            inc.add("<string>")
        elif k == "int32":
            inc.add("<cstdint>")
        elif k == "list":
            inc.update({"<memory>", "<vector>"})
        elif k == "map":
            inc.update({"<memory>", "platform/core/OrderedMap.h"})
        elif k == "record":
            inc.add("<memory>")
            inc.add(RECORD_HEADERS.get(s.name, ""))
        elif k in ("function", "cron"):
            inc.update({"<memory>", "world/config/ConfigObjectTypes.h"})
        elif k == "object":
            if s.name.startswith("I") and s.name.endswith("Listener"):
                continue  # listener interfaces come with the context's listener header
            inc.add("world/game/GameObjectTypes.h")
        elif k == "enum":
            inc.add("world/config/ItemRarity.h")
    inc.discard("")
    return inc


def include_lines(incs: set[str]) -> str:
    sys_inc = sorted(i for i in incs if i.startswith("<"))
    own = sorted(i for i in incs if not i.startswith("<"))
    lines = [f"#include {i}" for i in sys_inc]
    if sys_inc and own:
        lines.append("")
    lines += [f'#include "{i}"' for i in own]
    return "\n".join(lines) + "\n"


def cap(s: str) -> str:
    return s[0].upper() + s[1:]


def low(s: str) -> str:
    return s[0].lower() + s[1:]


def param_type(t: Type) -> str:
    """How a field travels as an argument: handles and texts by const reference."""
    ct = cpp_type(t)
    if t.kind in ("int32", "float32", "float64", "bool", "ease", "object", "entity", "enum"):
        return ct
    return f"const {ct}&"


def serialisable(t: Type) -> bool:
    return all(s.kind not in ("object", "entity", "function", "cron") for s in walk_types(t))


def engine_object_field(t: Type) -> bool:
    """A pointer to an engine object, or a list of listeners (written only in the snapshot)."""
    return t.kind == "object" or (t.kind == "list" and t.args[0].kind == "object")


def text_form_expr(comp: Component) -> str:
    """C++ expression building the component's own text form."""
    out = []
    pos = 0
    tf = comp.text_form
    for m in re.finditer(r"\{(\w+)\}", tf):
        if m.start() > pos:
            out.append(f'std::string("{tf[pos:m.start()]}")')
        f = next(f for f in comp.fields if f.name == m.group(1))
        k = f.type.kind
        if k == "text":
            out.append(f.name)
        elif k in ("int3", "float3", "int2", "float2"):
            out.append(f"{f.name}.ToString()")
        else:
            out.append(f"std::to_string({f.name})")
        pos = m.end()
    if pos < len(tf):
        out.append(f'std::string("{tf[pos:]}")')
    return " + ".join(out) if out else '""'


def write_file(path: Path, text: str, written: list[Path]) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    # Leave an unchanged file alone so that the build does not recompile what depends on it.
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")
    written.append(path)


# ---------------------------------------------------------------------------------------------
# Components, listener interfaces, lookups

COMPONENT_BASE = "Platform::Ecs::IComponent"
COMPONENT_BASE_HEADER = "platform/ecs/IComponent.h"


def ctx_dir(ctx: str) -> str:
    return "contexts" if ctx == "Shared" else ctx.lower()


def component_class_text(c: Component) -> str:
    lines = []
    if c.kind == "holder":
        lines.append(f"// Listeners of the event {c.event.name}.")
    lines.append(f"class {c.class_name} final : public {COMPONENT_BASE} {{")
    lines.append("public:")
    for n in c.nested:
        lines.append(f"    class {n.name} {{")
        lines.append("    public:")
        for f in n.fields:
            note = "  // read from the configuration; filled into the derived fields" if f.private else ""
            lines.append(f"        {cpp_type(f.type)} {f.name}{cpp_default(f.type)};{note}")
        lines.append("    };")
        lines.append("")
    for f in c.fields:
        note = ""
        if f.private:
            note = "  // read from the configuration only; not part of the accessors"
        elif f.derived:
            note = "  // filled by the after-read step"
        lines.append(f"    {cpp_type(f.type)} {f.name}{cpp_default(f.type)};{note}")
    if c.text_form:
        lines.append("")
        lines.append("    std::string ToString() const override;")
    lines.append("};")
    return "\n".join(lines)


def emit_components_header(ctx: ContextDecl | None, comps: list[Component], title: str) -> str:
    incs = {"<memory>", COMPONENT_BASE_HEADER}
    for c in comps:
        for f in c.fields:
            incs |= type_includes(f.type)
        for n in c.nested:
            for f in n.fields:
                incs |= type_includes(f.type)
        if c.text_form:
            incs.add("<string>")
    if ctx is not None:
        incs.add("world/contexts/SharedComponents.h")
        incs.add(f"world/{ctx_dir(ctx.name)}/{ctx.name}Listeners.h")
    entity_fwd = sorted({s.name for c in comps for f in c.fields for s in walk_types(f.type) if s.kind == "entity"})
    out = [HEADER_NOTE + f"// {title}", "#pragma once", "", include_lines(incs)]
    for e in entity_fwd:
        out.append(f"class {e};")
    if entity_fwd:
        out.append("")
    for c in comps:
        out.append(component_class_text(c))
        out.append("")
    return "\n".join(out)


def emit_text_forms(comps: list[Component]) -> str:
    out = []
    for c in comps:
        if c.text_form:
            out.append(f"std::string {c.class_name}::ToString() const {{ return {text_form_expr(c)}; }}")
    return "\n".join(out) + ("\n" if out else "")


def emit_listeners_header(ctx: ContextDecl) -> str:
    entity = ctx.name + "Entity"
    incs: set[str] = set()
    for e in ctx.events:
        if e.passes_fields:
            for f in e.component.fields:
                incs |= type_includes(f.type)
    out = [HEADER_NOTE + f"// Listener interfaces of the {ctx.name} change events.", "#pragma once", ""]
    if incs:
        out.append(include_lines(incs))
    out.append(f"class {entity};")
    # Holders of list fields are passed by handle; the nested types of a component need its class.
    for e in ctx.events:
        if e.passes_fields and any(s.kind == "nested" for f in e.component.fields for s in walk_types(f.type)):
            raise DeclarationError(f"{ctx.source}: {e.name}: events cannot pass nested record types")
        if e.passes_fields and any(s.kind == "entity" for f in e.component.fields for s in walk_types(f.type)):
            for f in e.component.fields:
                for s in walk_types(f.type):
                    if s.kind == "entity" and s.name != entity:
                        out.append(f"class {s.name};")
    out.append("")
    for e in ctx.events:
        args = [f"{entity}* entity"]
        if e.passes_fields:
            args += [f"{param_type(f.type)} {f.name}" for f in e.component.accessor_fields]
        out.append(f"class {e.interface} {{")
        out.append("public:")
        out.append(f"    virtual ~{e.interface}() = default;")
        out.append(f"    virtual void {e.method}({', '.join(args)}) = 0;")
        out.append("};")
        out.append("")
    return "\n".join(out)


def emit_lookup_header(ctx: ContextDecl) -> str:
    n = len(ctx.components)
    cls = ctx.name + "ComponentsLookup"
    out = [HEADER_NOTE + f"// Component indices of the {ctx.name} context: case-insensitive order of the class names.",
           "#pragma once", "", "#include <array>", "#include <string>", "#include <typeindex>", "#include <vector>", "",
           f"struct {cls} {{"]
    for c in ctx.components:
        out.append(f"    static constexpr int {c.name} = {c.index};")
    out.append(f"    static constexpr int TotalComponents = {n};")
    out.append("")
    if n:
        names = ", ".join(f'"{c.name}"' for c in ctx.components)
        out.append(f"    static constexpr std::array<const char*, {n}> componentNames = {{{names}}};")
    else:
        out.append("    static constexpr std::array<const char*, 0> componentNames = {};")
    out.append("    // The component classes, in index order.")
    out.append("    static const std::vector<std::type_index>& componentTypes();")
    out.append("    static std::vector<std::string> ComponentNameList();")
    out.append("};")
    return "\n".join(out) + "\n"


def emit_lookup_source(ctx: ContextDecl) -> str:
    cls = ctx.name + "ComponentsLookup"
    out = [HEADER_NOTE + f'#include "world/{ctx_dir(ctx.name)}/{cls}.h"', ""]
    if ctx.components:
        out.append(f'#include "world/{ctx_dir(ctx.name)}/{ctx.name}Components.h"')
        out.append("")
    out.append(f"const std::vector<std::type_index>& {cls}::componentTypes() {{")
    if ctx.components:
        out.append("    static const std::vector<std::type_index> types = {")
        for c in ctx.components:
            out.append(f"        typeid({c.class_name}),")
        out.append("    };")
    else:
        out.append("    static const std::vector<std::type_index> types;")
    out.append("    return types;")
    out.append("}")
    out.append("")
    out.append(f"std::vector<std::string> {cls}::ComponentNameList() {{")
    out.append("    return std::vector<std::string>(componentNames.begin(), componentNames.end());")
    out.append("}")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# JSON descriptors (ContextInfo)


def nested_json_functions(c: Component) -> list[str]:
    out = []
    for n in c.nested:
        q = f"{c.class_name}::{n.name}"
        out.append(f"[[maybe_unused]] WorldJson::Json Write(const {q}& v) {{")
        out.append("    WorldJson::Json j = WorldJson::Json::object();")
        for f in n.fields:
            if not f.private and not f.derived and serialisable(f.type):
                out.append(f'    j["{f.name}"] = WorldJson::Write(v.{f.name});')
        out.append("    return j;")
        out.append("}")
        out.append(f"[[maybe_unused]] void Read(const WorldJson::Json& j, {q}& out, const std::string& path) {{")
        out.append("    WorldJson::RequireObject(j, path);")
        for f in n.fields:
            if f.in_json and serialisable(f.type):
                out.append(f'    WorldJson::ReadMember(j, "{f.name}", out.{f.name}, path);')
        out.append("}")
    return out


def emit_json_source(ctx: ContextDecl) -> str:
    d = ctx_dir(ctx.name)
    out = [HEADER_NOTE + f"// JSON descriptors of the {ctx.name} components and the context's information.",
           f'#include "world/{d}/{ctx.name}ContextInfo.h"', "",
           '#include "platform/json/JsonObject.h"', "",
           '#include "world/contexts/AfterReadHooks.h"',
           '#include "world/contexts/WorldJson.h"']
    if ctx.components:
        out.append(f'#include "world/{d}/{ctx.name}Components.h"')
    if any(f.type.kind == "entity" for c in ctx.components for f in c.fields):
        out.append(f'#include "world/{d}/{ctx.name}Entity.h"')
    out.append("")
    # Overloads for nested record types live in the global namespace, where argument-dependent
    # look-up from the WorldJson templates finds them.
    for c in ctx.components:
        out += nested_json_functions(c)
    out.append("")
    out.append("namespace {")
    out.append("")
    for c in ctx.components:
        out.append(f"void Write{c.class_name}([[maybe_unused]] const Platform::Ecs::IComponent& component, "
                   f"Platform::Json::Json& j) {{")
        out.append("    j = Platform::Json::Json::object();")
        fields = [f for f in c.fields if not f.private and not f.derived and
                  (serialisable(f.type) or f.type.kind == "entity" or engine_object_field(f.type))]
        if fields:
            out.append(f"    const auto& c = static_cast<const {c.class_name}&>(component);")
        for f in fields:
            if engine_object_field(f.type):
                # Engine objects only in the snapshot's dump; the save leaves them out.
                if f.type.kind == "object":
                    value = f'WorldJson::WriteEngineObject("{f.type.name}", c.{f.name})'
                else:
                    value = f"WorldJson::WriteListeners(c.{f.name})"
                out.append(f'    if (WorldJson::WritesEngineObjects()) j["{f.name}"] = {value};')
            elif f.type.kind == "entity":
                # Another entity is written by its creation index; it is not read back.
                out.append(f'    j["{f.name}"] = c.{f.name} != nullptr ? Platform::Json::Json{{{{"index", '
                           f'c.{f.name}->creationIndex()}}}} : Platform::Json::Json(nullptr);')
            else:
                out.append(f'    j["{f.name}"] = WorldJson::Write(c.{f.name});')
        out.append("}")
        out.append("")
        out.append(f"void Read{c.class_name}([[maybe_unused]] const Platform::Json::Json& j, "
                   f"Platform::Ecs::IComponent& component) {{")
        out.append(f"    auto& c = static_cast<{c.class_name}&>(component);")
        out.append(f'    WorldJson::RequireObject(j, "{c.name}");')
        for f in c.fields:
            if f.in_json and serialisable(f.type):
                out.append(f'    WorldJson::ReadMember(j, "{f.name}", c.{f.name}, "{c.name}");')
        out.append("    AfterReadHooks::Run(c);")
        out.append("}")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append(f"const Platform::Ecs::ContextInfo& {ctx.name}ContextInfo() {{")
    out.append("    static const Platform::Ecs::ContextInfo info = [] {")
    out.append("        std::vector<Platform::Ecs::ComponentInfo> components;")
    out.append(f"        components.reserve({len(ctx.components)});")
    for c in ctx.components:
        out.append(f'        components.push_back(Platform::Ecs::ComponentInfo::Of<{c.class_name}>('
                   f'"{c.name}", &Write{c.class_name}, &Read{c.class_name}));')
    out.append(f'        return Platform::Ecs::ContextInfo("{ctx.name}", std::move(components));')
    out.append("    }();")
    out.append("    return info;")
    out.append("}")
    return "\n".join(out) + "\n"


def emit_context_info_header(ctx: ContextDecl) -> str:
    return (HEADER_NOTE + f"// The {ctx.name} context's information: name, component names and JSON descriptors.\n"
            "#pragma once\n\n#include \"platform/ecs/ContextInfo.h\"\n\n"
            f"// Made on first use; the context registers it with the runtime when it is made.\n"
            f"const Platform::Ecs::ContextInfo& {ctx.name}ContextInfo();\n")


# ---------------------------------------------------------------------------------------------
# Entities, shared entity interfaces


def shared_components(contexts: list[ContextDecl]) -> list[Component]:
    seen: dict[str, Component] = {}
    for ctx in contexts:
        for c in ctx.components:
            if c.shared and c.name not in seen:
                seen[c.name] = c
    return sorted(seen.values(), key=lambda c: c.class_name.lower())


def data_accessor_decls(c: Component, virtual: bool, override: bool) -> list[str]:
    v = "virtual " if virtual else ""
    o = " override" if override else ""
    pure = " = 0" if virtual else ""
    params = ", ".join(f"{param_type(f.type)} new{cap(f.name)}" for f in c.accessor_fields)
    return [
        f"    {v}{c.class_name}* {c.lower_name}() const{o}{pure};",
        f"    {v}bool has{c.name}() const{o}{pure};",
        f"    {v}void Add{c.name}({params}){o}{pure};",
        f"    {v}void Replace{c.name}({params}){o}{pure};",
        f"    {v}void Remove{c.name}(){o}{pure};",
    ]


def flag_accessor_decls(c: Component, virtual: bool, override: bool) -> list[str]:
    v = "virtual " if virtual else ""
    o = " override" if override else ""
    pure = " = 0" if virtual else ""
    return [
        f"    {v}bool is{c.name}() const{o}{pure};",
        f"    {v}void is{c.name}(bool value){o}{pure};",
    ]


def emit_shared_interfaces(shared: list[Component]) -> str:
    out = [HEADER_NOTE + "// Entity interfaces of the shared components: code that treats entities of several contexts alike.",
           "#pragma once", "", '#include "world/contexts/SharedComponents.h"', ""]
    for c in shared:
        if not c.interface:
            continue
        out.append(f"class {c.interface} {{")
        out.append("public:")
        out.append(f"    virtual ~{c.interface}() = default;")
        out += data_accessor_decls(c, True, False) if c.kind == "data" else flag_accessor_decls(c, True, False)
        out.append("};")
        out.append("")
    return "\n".join(out)


def entity_interfaces(ctx: ContextDecl) -> list[str]:
    return [c.interface for c in ctx.components if c.shared and c.interface]


def emit_entity_header(ctx: ContextDecl) -> str:
    cls = ctx.name + "Entity"
    d = ctx_dir(ctx.name)
    ifaces = entity_interfaces(ctx)
    out = [HEADER_NOTE + f"// The {ctx.name} entity: named accessors of every {ctx.name} component.", "#pragma once", "",
           "#include <memory>", "", '#include "platform/ecs/Entity.h"']
    if ctx.components:
        out.append(f'#include "world/{d}/{ctx.name}Components.h"')
    if ifaces:
        out.append('#include "world/contexts/SharedEntityInterfaces.h"')
    out.append("")
    bases = ["public Platform::Ecs::Entity"] + [f"public {i}" for i in ifaces]
    out.append(f"class {cls} final : {', '.join(bases)} {{")
    out.append("public:")
    for c in ctx.components:
        shared_iface = c.shared and c.interface is not None
        out.append(f"    // {c.name}")
        if c.kind == "flag":
            out += flag_accessor_decls(c, False, shared_iface)
            out.append(f"    // Shared by every entity that holds the flag while the pool of its index is empty.")
            out.append(f"    static {c.class_name}* {c.lower_name}Component();")
        else:
            out += data_accessor_decls(c, False, shared_iface)
        if c.kind == "holder":
            iface = c.event.interface
            out.append(f"    void Add{c.name}({iface}* value);")
            out.append(f"    void Remove{c.name}({iface}* value, bool removeComponentWhenEmpty = true);")
        out.append("")
    out.append("};")
    return "\n".join(out) + "\n"


def assign_fields(c: Component, var: str) -> list[str]:
    lines = []
    for f in c.fields:
        if f.in_accessors:
            lines.append(f"    {var}->{f.name} = new{cap(f.name)};")
        else:
            lines.append(f"    {var}->{f.name} = {{}};")
    for n in c.nested:
        pass
    return lines


def emit_entity_source(ctx: ContextDecl) -> str:
    cls = ctx.name + "Entity"
    d = ctx_dir(ctx.name)
    lk = ctx.name + "ComponentsLookup"
    out = [HEADER_NOTE + f'#include "world/{d}/{cls}.h"', "", "#include <algorithm>", "",
           f'#include "world/{d}/{lk}.h"', ""]
    for c in ctx.components:
        idx = f"{lk}::{c.name}"
        if c.kind == "flag":
            out.append(f"{c.class_name}* {cls}::{c.lower_name}Component() {{")
            out.append(f"    static {c.class_name} instance;")
            out.append("    return &instance;")
            out.append("}")
            out.append(f"bool {cls}::is{c.name}() const {{ return HasComponent({idx}); }}")
            out.append(f"void {cls}::is{c.name}(bool value) {{")
            out.append(f"    if (value == is{c.name}()) return;")
            out.append(f"    if (value) {{")
            out.append(f"        Platform::Ecs::IComponent* pooled = GetComponentPool({idx}).Pop();")
            out.append(f"        AddComponent({idx}, pooled != nullptr ? pooled : {c.lower_name}Component());")
            out.append("    } else {")
            out.append(f"        RemoveComponent({idx});")
            out.append("    }")
            out.append("}")
            out.append("")
            continue
        params = ", ".join(f"{param_type(f.type)} new{cap(f.name)}" for f in c.accessor_fields)
        out.append(f"{c.class_name}* {cls}::{c.lower_name}() const {{ return &GetComponentAs<{c.class_name}>({idx}); }}")
        out.append(f"bool {cls}::has{c.name}() const {{ return HasComponent({idx}); }}")
        for verb in ("Add", "Replace"):
            out.append(f"void {cls}::{verb}{c.name}({params}) {{")
            out.append(f"    auto* component = CreateComponent<{c.class_name}>({idx});")
            out += assign_fields(c, "component")
            out.append(f"    {verb}Component({idx}, component);")
            out.append("}")
        out.append(f"void {cls}::Remove{c.name}() {{ RemoveComponent({idx}); }}")
        if c.kind == "holder":
            iface = c.event.interface
            vec = f"std::vector<{iface}*>"
            out.append(f"void {cls}::Add{c.name}({iface}* value) {{")
            out.append(f"    std::shared_ptr<{vec}> listeners;")
            out.append(f"    if (has{c.name}()) listeners = {c.lower_name}()->value;")
            out.append(f"    if (!listeners) listeners = std::make_shared<{vec}>();")
            out.append("    listeners->push_back(value);")
            out.append(f"    Replace{c.name}(listeners);")
            out.append("}")
            out.append(f"void {cls}::Remove{c.name}({iface}* value, bool removeComponentWhenEmpty) {{")
            out.append(f"    auto listeners = {c.lower_name}()->value;")
            out.append(f"    if (!listeners) listeners = std::make_shared<{vec}>();")
            out.append("    auto found = std::find(listeners->begin(), listeners->end(), value);")
            out.append("    if (found != listeners->end()) listeners->erase(found);")
            out.append("    if (removeComponentWhenEmpty && listeners->empty()) {")
            out.append(f"        Remove{c.name}();")
            out.append("    } else {")
            out.append(f"        Replace{c.name}(listeners);")
            out.append("    }")
            out.append("}")
        out.append("")
    return "\n".join(out)


# ---------------------------------------------------------------------------------------------
# Matchers, contexts


def emit_matcher_header(ctx: ContextDecl) -> str:
    cls = ctx.name + "Matcher"
    out = [HEADER_NOTE + f"// Cached single-component matchers of the {ctx.name} context.", "#pragma once", "",
           "#include <initializer_list>", "#include <vector>", "", '#include "platform/ecs/Matcher.h"', "",
           f"class {cls} final {{", "public:"]
    for c in ctx.components:
        out.append(f"    static const Platform::Ecs::Matcher& {c.name}();")
    out += [
        "",
        "    static Platform::Ecs::Matcher AllOf(std::initializer_list<int> indices) { return Platform::Ecs::Matcher::AllOf(indices); }",
        "    static Platform::Ecs::Matcher AllOf(const std::vector<int>& indices) { return Platform::Ecs::Matcher::AllOf(indices); }",
        "    static Platform::Ecs::Matcher AllOf(std::initializer_list<Platform::Ecs::Matcher> matchers) { return Platform::Ecs::Matcher::AllOf(matchers); }",
        "    static Platform::Ecs::Matcher AnyOf(std::initializer_list<int> indices) { return Platform::Ecs::Matcher::AnyOf(indices); }",
        "    static Platform::Ecs::Matcher AnyOf(const std::vector<int>& indices) { return Platform::Ecs::Matcher::AnyOf(indices); }",
        "    static Platform::Ecs::Matcher AnyOf(std::initializer_list<Platform::Ecs::Matcher> matchers) { return Platform::Ecs::Matcher::AnyOf(matchers); }",
        "};",
    ]
    return "\n".join(out) + "\n"


def emit_matcher_source(ctx: ContextDecl) -> str:
    cls = ctx.name + "Matcher"
    d = ctx_dir(ctx.name)
    lk = ctx.name + "ComponentsLookup"
    out = [HEADER_NOTE + f'#include "world/{d}/{cls}.h"', "", f'#include "world/{d}/{lk}.h"', ""]
    if ctx.components:
        out.append("namespace {")
        out.append("Platform::Ecs::Matcher Single(int index) {")
        out.append("    Platform::Ecs::Matcher matcher = Platform::Ecs::Matcher::AllOf({index});")
        out.append(f"    matcher.componentNames = {lk}::ComponentNameList();")
        out.append("    return matcher;")
        out.append("}")
        out.append("}  // namespace")
        out.append("")
    for c in ctx.components:
        out.append(f"const Platform::Ecs::Matcher& {cls}::{c.name}() {{")
        out.append(f"    static const Platform::Ecs::Matcher matcher = Single({lk}::{c.name});")
        out.append("    return matcher;")
        out.append("}")
    return "\n".join(out) + "\n"


def unique_components(ctx: ContextDecl) -> list[Component]:
    return [c for c in ctx.components if c.unique]


def emit_context_header(ctx: ContextDecl) -> str:
    cls = ctx.name + "Context"
    ent = ctx.name + "Entity"
    d = ctx_dir(ctx.name)
    out = [HEADER_NOTE + f'// The {ctx.name} context, with the accessors of its unique components.', "#pragma once", "",
           '#include "platform/ecs/Context.h"', f'#include "world/{d}/{ent}.h"', "",
           f"class {cls} final : public Platform::Ecs::Context<{ent}> {{", "public:", f"    {cls}();"]
    priv = []
    for c in unique_components(ctx):
        out.append("")
        out.append(f"    // {c.name} (unique)")
        out.append(f"    {ent}* {c.lower_name}Entity() const;")
        if c.kind == "flag":
            out.append(f"    bool is{c.name}() const;")
            out.append(f"    void is{c.name}(bool value);")
        else:
            params = ", ".join(f"{param_type(f.type)} new{cap(f.name)}" for f in c.accessor_fields)
            out.append(f"    {c.class_name}* {c.lower_name}() const;")
            out.append(f"    bool has{c.name}() const;")
            out.append(f"    {ent}* Set{c.name}({params});")
            out.append(f"    void Replace{c.name}({params});")
            out.append(f"    void Remove{c.name}();")
        priv.append(f"    Platform::Ecs::Group* {c.lower_name}Group_;")
    if priv:
        out.append("")
        out.append("private:")
        out += priv
    out.append("};")
    return "\n".join(out) + "\n"


def emit_context_source(ctx: ContextDecl) -> str:
    cls = ctx.name + "Context"
    ent = ctx.name + "Entity"
    d = ctx_dir(ctx.name)
    out = [HEADER_NOTE + f'#include "world/{d}/{cls}.h"', "", '#include "platform/ecs/EcsException.h"',
           f'#include "world/{d}/{ctx.name}ContextInfo.h"', f'#include "world/{d}/{ctx.name}Matcher.h"', ""]
    inits = [f"Context(({ctx.name}ContextInfo()), 0)"]
    for c in unique_components(ctx):
        inits.append(f"{c.lower_name}Group_(&GetGroup({ctx.name}Matcher::{c.name}()))")
    out.append(f"{cls}::{cls}() : {', '.join(inits)} {{}}")
    out.append("")
    for c in unique_components(ctx):
        out.append(f"{ent}* {cls}::{c.lower_name}Entity() const {{ return {c.lower_name}Group_->GetSingleEntity<{ent}>(); }}")
        if c.kind == "flag":
            out.append(f"bool {cls}::is{c.name}() const {{ return {c.lower_name}Entity() != nullptr; }}")
            out.append(f"void {cls}::is{c.name}(bool value) {{")
            out.append(f"    {ent}* holder = {c.lower_name}Entity();")
            out.append("    if (value == (holder != nullptr)) return;")
            out.append("    if (value) {")
            out.append(f"        CreateEntity()->is{c.name}(true);")
            out.append("    } else {")
            out.append("        holder->Destroy();")
            out.append("    }")
            out.append("}")
        else:
            params = ", ".join(f"{param_type(f.type)} new{cap(f.name)}" for f in c.accessor_fields)
            args = ", ".join(f"new{cap(f.name)}" for f in c.accessor_fields)
            out.append(f"{c.class_name}* {cls}::{c.lower_name}() const {{")
            out.append(f"    {ent}* holder = {c.lower_name}Entity();")
            out.append("    if (holder == nullptr)")
            out.append(f'        throw Platform::NullReferenceException("{ctx.name} has no entity with {c.class_name}.");')
            out.append(f"    return holder->{c.lower_name}();")
            out.append("}")
            out.append(f"bool {cls}::has{c.name}() const {{ return {c.lower_name}Entity() != nullptr; }}")
            out.append(f"{ent}* {cls}::Set{c.name}({params}) {{")
            out.append(f"    if (has{c.name}()) {{")
            out.append(f'        throw Platform::Ecs::EcsException("Could not set {c.name}!\\n" + name() + '
                       f'" already has an entity with {c.class_name}!",')
            out.append(f'            "You should check if the context already has a {c.lower_name}Entity before setting '
                       f'it or use context.Replace{c.name}().");')
            out.append("    }")
            out.append(f"    {ent}* entity = CreateEntity();")
            out.append(f"    entity->Add{c.name}({args});")
            out.append("    return entity;")
            out.append("}")
            out.append(f"void {cls}::Replace{c.name}({params}) {{")
            out.append(f"    {ent}* holder = {c.lower_name}Entity();")
            out.append("    if (holder == nullptr) {")
            out.append(f"        Set{c.name}({args});")
            out.append("    } else {")
            out.append(f"        holder->Replace{c.name}({args});")
            out.append("    }")
            out.append("}")
            out.append(f"void {cls}::Remove{c.name}() {{")
            out.append(f"    {ent}* holder = {c.lower_name}Entity();")
            out.append("    if (holder == nullptr)")
            out.append(f'        throw Platform::NullReferenceException("{ctx.name} has no entity with {c.class_name}.");')
            out.append("    holder->Destroy();")
            out.append("}")
        out.append("")
    return "\n".join(out)


# ---------------------------------------------------------------------------------------------
# Event systems, cleanup systems, features


def emit_events_header(ctx: ContextDecl) -> str:
    ent = ctx.name + "Entity"
    d = ctx_dir(ctx.name)
    out = [HEADER_NOTE + f"// Change events of the {ctx.name} context: one reactive system per event and the feature",
           "// that runs them in their fixed order (priority, component name, Self before Any, added before removed).",
           "#pragma once", "", "#include <vector>", "", '#include "platform/ecs/Systems.h"',
           f'#include "world/{d}/{ent}.h"', "", "class Contexts;", ""]
    for e in ctx.events:
        out.append(f"class {e.system} final : public Platform::Ecs::ReactiveSystem<{ent}> {{")
        out.append("public:")
        out.append(f"    explicit {e.system}(Contexts& contexts);")
        out.append(f"    using Platform::Ecs::ReactiveSystem<{ent}>::Execute;")
        out.append("")
        out.append("    static std::unique_ptr<Platform::Ecs::Collector> GetTrigger(Platform::Ecs::ContextBase& context);")
        out.append("")
        out.append("protected:")
        out.append(f"    bool Filter({ent}& entity) override;")
        out.append(f"    void Execute(std::vector<{ent}*>& entities) override;")
        out.append("")
        out.append("private:")
        if e.target == "Any":
            out.append("    Platform::Ecs::Group* _listeners;")
            out.append(f"    std::vector<{ent}*> _entityBuffer;")
        out.append(f"    std::vector<{e.interface}*> _listenerBuffer;")
        out.append("};")
        out.append("")
    out.append(f"class {ctx.name}EventSystems final : public Platform::Ecs::Feature {{")
    out.append("public:")
    out.append(f"    explicit {ctx.name}EventSystems(Contexts& contexts);")
    out.append("};")
    return "\n".join(out) + "\n"


def emit_events_source(ctx: ContextDecl) -> str:
    ent = ctx.name + "Entity"
    member = ctx.name.lower()
    out = [HEADER_NOTE + f'#include "world/events/{ctx.name}EventSystems.h"', "",
           '#include "world/contexts/Contexts.h"', f'#include "world/{ctx_dir(ctx.name)}/{ctx.name}Matcher.h"', ""]
    for e in ctx.events:
        c = e.component
        h = ctx.component(e.holder)
        trig = "Added" if e.type == "added" else "Removed"
        out.append(f"{e.system}::{e.system}(Contexts& contexts)")
        out.append(f"    : ReactiveSystem(GetTrigger(*contexts.{member}))")
        if e.target == "Any":
            out.append(f"    , _listeners(&contexts.{member}->GetGroup({ctx.name}Matcher::{h.name}()))")
        out.append("{}")
        out.append("")
        out.append(f"std::unique_ptr<Platform::Ecs::Collector> {e.system}::GetTrigger(Platform::Ecs::ContextBase& context) {{")
        out.append(f"    return context.CreateCollector({ctx.name}Matcher::{c.name}().{trig}());")
        out.append("}")
        out.append("")
        present = f"entity.is{c.name}()" if c.kind == "flag" else f"entity.has{c.name}()"
        cond = present if e.type == "added" else f"!{present}"
        if e.target == "Self":
            cond += f" && entity.has{h.name}()"
        out.append(f"bool {e.system}::Filter({ent}& entity) {{ return {cond}; }}")
        out.append("")
        args = "e"
        out.append(f"void {e.system}::Execute(std::vector<{ent}*>& entities) {{")
        out.append(f"    for ({ent}* e : entities) {{")
        if e.target == "Self":
            out.append("        // An earlier listener of this pass may have taken this entity's holder away.")
            out.append(f"        if (!e->has{h.name}()) continue;")
        if e.passes_fields:
            # Read once per changed entity; the fields are read again for every call.
            out.append(f"        auto* component = e->{c.lower_name}();")
            args = ", ".join(["e"] + [f"component->{f.name}" for f in c.accessor_fields])
        if e.target == "Self":
            out.append("        _listenerBuffer.clear();")
            out.append(f"        if (const auto& list = e->{h.lower_name}()->value)")
            out.append("            _listenerBuffer.insert(_listenerBuffer.end(), list->begin(), list->end());")
            out.append(f"        for (auto* listener : _listenerBuffer) listener->{e.method}({args});")
        else:
            out.append(f"        _listeners->GetEntities(_entityBuffer);")
            out.append(f"        for ({ent}* listenerEntity : _entityBuffer) {{")
            out.append("            // An earlier listener of this pass may have taken the holder away.")
            out.append(f"            if (!listenerEntity->has{h.name}()) continue;")
            out.append("            _listenerBuffer.clear();")
            out.append(f"            if (const auto& list = listenerEntity->{h.lower_name}()->value)")
            out.append("                _listenerBuffer.insert(_listenerBuffer.end(), list->begin(), list->end());")
            out.append(f"            for (auto* listener : _listenerBuffer) listener->{e.method}({args});")
            out.append("        }")
        out.append("    }")
        out.append("}")
        out.append("")
    out.append(f"{ctx.name}EventSystems::{ctx.name}EventSystems(Contexts& contexts) : Feature(\"{ctx.name}EventSystems\") {{")
    for e in ctx.events:
        out.append(f"    Add(std::make_unique<{e.system}>(contexts));")
    out.append("}")
    return "\n".join(out) + "\n"


def cleanup_system_name(ctx: ContextDecl, c: Component) -> str:
    return ("Remove" if c.cleanup == "remove" else "Destroy") + c.name + ctx.name + "System"


def emit_cleanup_header(ctx: ContextDecl) -> str:
    ent = ctx.name + "Entity"
    out = [HEADER_NOTE + f"// Cleanup systems of the {ctx.name} context and the feature that runs them in their fixed order.",
           "#pragma once", "", "#include <vector>", "", '#include "platform/ecs/Systems.h"',
           f'#include "world/{ctx_dir(ctx.name)}/{ent}.h"', "", "class Contexts;", ""]
    for c in ctx.cleanups:
        n = cleanup_system_name(ctx, c)
        out.append(f"class {n} final : public Platform::Ecs::ICleanupSystem {{")
        out.append("public:")
        out.append(f"    explicit {n}(Contexts& contexts);")
        out.append("    void Cleanup() override;")
        out.append("    const Platform::Ecs::Group* CleanupGroup() const override { return _group; }")
        out.append("")
        out.append("private:")
        out.append("    Platform::Ecs::Group* _group;")
        out.append(f"    std::vector<{ent}*> _buffer;")
        out.append("};")
        out.append("")
    out.append(f"class {ctx.name}CleanupSystems final : public Platform::Ecs::Feature {{")
    out.append("public:")
    out.append(f"    explicit {ctx.name}CleanupSystems(Contexts& contexts);")
    out.append("};")
    return "\n".join(out) + "\n"


def emit_cleanup_source(ctx: ContextDecl) -> str:
    ent = ctx.name + "Entity"
    member = ctx.name.lower()
    out = [HEADER_NOTE + f'#include "world/cleanup/{ctx.name}CleanupSystems.h"', "",
           '#include "world/contexts/Contexts.h"', f'#include "world/{ctx_dir(ctx.name)}/{ctx.name}Matcher.h"', ""]
    for c in ctx.cleanups:
        n = cleanup_system_name(ctx, c)
        out.append(f"{n}::{n}(Contexts& contexts) : _group(&contexts.{member}->GetGroup({ctx.name}Matcher::{c.name}())) {{}}")
        out.append("")
        out.append(f"void {n}::Cleanup() {{")
        out.append("    _group->GetEntities(_buffer);")
        out.append(f"    for ({ent}* e : _buffer) {{")
        if c.cleanup == "destroy":
            out.append("        e->Destroy();")
        elif c.kind == "flag":
            out.append(f"        e->is{c.name}(false);")
        else:
            out.append(f"        e->Remove{c.name}();")
        out.append("    }")
        out.append("}")
        out.append("")
    out.append(f"{ctx.name}CleanupSystems::{ctx.name}CleanupSystems(Contexts& contexts) : Feature(\"{ctx.name}CleanupSystems\") {{")
    for c in ctx.cleanups:
        out.append(f"    Add(std::make_unique<{cleanup_system_name(ctx, c)}>(contexts));")
    out.append("}")
    return "\n".join(out) + "\n"


def emit_attribute_header(ctx: ContextDecl) -> str:
    return (HEADER_NOTE + f"// The {ctx.name} context's marker: its name.\n#pragma once\n\n"
            f"struct {ctx.name}Attribute {{\n    static constexpr const char* contextName = \"{ctx.name}\";\n}};\n")


# ---------------------------------------------------------------------------------------------
# Output


def outputs(contexts: list[ContextDecl]) -> dict[str, "callable"]:
    """Relative path -> function producing the text, in a fixed order."""
    files: dict[str, callable] = {}
    shared = shared_components(contexts)
    files["world/contexts/SharedComponents.h"] = lambda: emit_components_header(
        None, shared, "Components shared by several contexts; each context numbers them among its own.")
    files["world/contexts/SharedComponents.cpp"] = lambda: (
        HEADER_NOTE + '#include "world/contexts/SharedComponents.h"\n\n' + emit_text_forms(shared))
    files["world/contexts/SharedEntityInterfaces.h"] = lambda: emit_shared_interfaces(shared)
    for ctx in contexts:
        d = ctx_dir(ctx.name)
        n = ctx.name
        own = [c for c in ctx.components if not c.shared]
        files[f"world/{d}/{n}Components.h"] = (lambda ctx=ctx, own=own: emit_components_header(
            ctx, own, f"Components of the {ctx.name} context (shared ones are in world/contexts/SharedComponents.h)."))
        files[f"world/{d}/{n}Components.cpp"] = (lambda ctx=ctx, own=own, d=d, n=n: (
            HEADER_NOTE + f'#include "world/{d}/{n}Components.h"\n\n' + emit_text_forms(own)))
        files[f"world/{d}/{n}Listeners.h"] = lambda ctx=ctx: emit_listeners_header(ctx)
        files[f"world/{d}/{n}ComponentsLookup.h"] = lambda ctx=ctx: emit_lookup_header(ctx)
        files[f"world/{d}/{n}ComponentsLookup.cpp"] = lambda ctx=ctx: emit_lookup_source(ctx)
        files[f"world/{d}/{n}ContextInfo.h"] = lambda ctx=ctx: emit_context_info_header(ctx)
        files[f"world/{d}/{n}ComponentsJson.cpp"] = lambda ctx=ctx: emit_json_source(ctx)
        files[f"world/{d}/{n}Entity.h"] = lambda ctx=ctx: emit_entity_header(ctx)
        files[f"world/{d}/{n}Entity.cpp"] = lambda ctx=ctx: emit_entity_source(ctx)
        files[f"world/{d}/{n}Matcher.h"] = lambda ctx=ctx: emit_matcher_header(ctx)
        files[f"world/{d}/{n}Matcher.cpp"] = lambda ctx=ctx: emit_matcher_source(ctx)
        files[f"world/{d}/{n}Context.h"] = lambda ctx=ctx: emit_context_header(ctx)
        files[f"world/{d}/{n}Context.cpp"] = lambda ctx=ctx: emit_context_source(ctx)
        files[f"world/{d}/{n}Attribute.h"] = lambda ctx=ctx: emit_attribute_header(ctx)
        if ctx.events:
            files[f"world/events/{n}EventSystems.h"] = lambda ctx=ctx: emit_events_header(ctx)
            files[f"world/events/{n}EventSystems.cpp"] = lambda ctx=ctx: emit_events_source(ctx)
        if ctx.cleanups:
            files[f"world/cleanup/{n}CleanupSystems.h"] = lambda ctx=ctx: emit_cleanup_header(ctx)
            files[f"world/cleanup/{n}CleanupSystems.cpp"] = lambda ctx=ctx: emit_cleanup_source(ctx)
    return files


def write_all(contexts: list[ContextDecl], out_dir: Path) -> None:
    written: list[Path] = []
    for rel, make in outputs(contexts).items():
        # out_dir is .../generated/world; paths start with world/.
        write_file(out_dir.parent / rel, make(), written)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
