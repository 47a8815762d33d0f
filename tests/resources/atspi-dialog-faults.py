#!/usr/bin/python3
"""Reads one open dialog of a process over the AT-SPI bus, as a screen reader does, and
prints what a screen reader user would miss, one line each; exit status 1 when anything.

Usage: atspi-dialog-faults.py PID TITLE [CURRENT_NAME]
  Every control the Tab key reaches (showing and focusable; an editable combo box's own
  edit counts as the box) has a name of words, without an access key or a colon, and no
  two share one; every label that names a control is named by it in return (lists and
  tables excepted: Qt gives them no relations); with CURRENT_NAME, exactly one list row
  has that description.
"""
import sys
import time

import pyatspi

PART_OF_ITS_PARENT = {pyatspi.ROLE_COMBO_BOX}
ITEMS = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM,
         pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_ROW_HEADER}
LISTS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST,
         pyatspi.ROLE_LIST_BOX}


def find_dialog(pid, title):
    # The bridge registers the application a moment after its first window shows.
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != pid:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.1)
    return None


def walk(node, parent_role=None):
    yield node, parent_role
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, node.getRole())


def related(node, relation):
    found = []
    for rel in node.getRelationSet():
        if rel.getRelationType() == relation:
            found += [rel.getTarget(i) for i in range(rel.getNTargets())]
    return found


def faults_of(dialog, current_name):
    faults = []
    names = {}
    current_rows = []
    for node, parent_role in walk(dialog):
        role = node.getRole()
        states = node.getState()
        if current_name and role in ITEMS and node.description == current_name:
            current_rows.append(node.name)
        if role == pyatspi.ROLE_LABEL:
            for target in related(node, pyatspi.RELATION_LABEL_FOR):
                back = related(target, pyatspi.RELATION_LABELLED_BY)
                if target.getRole() not in LISTS and node not in back:
                    faults.append(f'{target.getRoleName()} "{target.name}" is not labelled by '
                                  f'label "{node.name}"')
        if role in ITEMS or parent_role in PART_OF_ITS_PARENT:
            continue
        if not (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)):
            continue
        name = node.name or ''
        what = f'{node.getRoleName()} "{name}"'
        if not any(c.isalnum() for c in name) or '&' in name or name.rstrip().endswith(':'):
            faults.append(f'{what} is not named in words')
        elif name in names:
            faults.append(f'{what} shares its name with a {names[name]}')
        else:
            names[name] = node.getRoleName()
    if current_name and len(current_rows) != 1:
        faults.append(f'rows described "{current_name}": {current_rows}')
    return faults


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    current_name = sys.argv[3] if len(sys.argv) > 3 else ''
    dialog = find_dialog(pid, title)
    if dialog is None:
        print(f'no window "{title}" of process {pid} on the AT-SPI bus')
        return 1
    faults = faults_of(dialog, current_name)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
