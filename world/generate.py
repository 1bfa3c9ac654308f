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
    "box": "Platform::Bounds",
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
    if args.check:
        return 0
    if not args.out_dir:
        print("generate.py: error: --out-dir is required unless --check", file=sys.stderr)
        return 1
    write_all(contexts, args.out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
