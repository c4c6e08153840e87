#pragma once

#include "entry/TransactionFormModel.h"

#include <utility>

// Opened by every public operation; the outermost one tells the sheet once what changed.
class TransactionFormModel::Batch
{
public:
    explicit Batch(TransactionFormModel &model) : m_model(model) { ++m_model.m_batchDepth; }
    ~Batch()
    {
        if (--m_model.m_batchDepth > 0)
            return;
        // Read the flags before emitting: a receiver may start the next operation.
        const bool dirty = std::exchange(m_model.m_dirty, false);
        const bool error = std::exchange(m_model.m_errorRaised, false);
        const bool accessory = std::exchange(m_model.m_accessoryOpened, false);
        const bool dismiss = std::exchange(m_model.m_dismiss, false);
        if (dirty)
            emit m_model.changed();
        if (error)
            emit m_model.formErrorRaised();
        if (accessory)
            emit m_model.accessoryOpened();
        if (dismiss)
            emit m_model.dismissRequested();
    }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

private:
    TransactionFormModel &m_model;
};
