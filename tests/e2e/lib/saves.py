"""Reads and edits the saves of a data folder, for the end-to-end checks."""
import json


def load(folder, name):
    """One save of the folder, parsed."""
    return json.load(open(f"{folder}/{name}"))


def store(folder, name, doc):
    json.dump(doc, open(f"{folder}/{name}", "w"))


def flags(folder):
    """The saved key-value pairs ("keyvaluepair") as a dict."""
    return {kv["key"]: kv["value"] for kv in load(folder, "keyvaluepair")["listKeyValues"]}


def mark_seen(folder, *keys):
    """Saves the tutorial pages of these keys as seen, so none of them covers the screen."""
    doc = load(folder, "keyvaluepair")
    doc["listKeyValues"] += [{"key": key, "value": "99"} for key in keys]
    store(folder, "keyvaluepair", doc)
